// The cost of drawing a screen of 200 SVG clips into a 1280 x 838 window: the play area scaled
// 1.6 under the 70-pixel band, with the art cache warm (rasters kept from earlier frames), cold
// (a new cache every frame) and without a cache (every piece of art drawn from its vectors).
// Each runs five times; the median is the figure to read.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/clip/clip.h"
#include "engine/render/art_cache.h"
#include "engine/render/art_store.h"
#include "engine/render/cairo_renderer.h"
#include "engine/render/cairo_util.h"
#include "engine/render/renderer.h"
#include "engine/stage/stage.h"

namespace {

using namespace engine;

// Eight pieces of art in the house style: outlined, rounded, a few gradients.
constexpr std::string_view kArt = R"svg(<svg xmlns="http://www.w3.org/2000/svg"
     viewBox="0 0 800 100">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffd36e"/><stop offset="1" stop-color="#ff7b54"/>
    </linearGradient>
  </defs>
  <g stroke="#3d2c4e" stroke-width="3" stroke-linejoin="round">
    <circle id="a0" cx="50" cy="50" r="40" fill="url(#sky)"/>
    <rect id="a1" x="110" y="15" width="80" height="70" rx="18" fill="#2ec4b6"/>
    <path id="a2" d="M210 85 L250 15 L290 85 Z" fill="#e63946"/>
    <g id="a3"><ellipse cx="350" cy="55" rx="38" ry="30" fill="#8e6cdf"/>
      <circle cx="338" cy="48" r="6" fill="#fff"/><circle cx="362" cy="48" r="6" fill="#fff"/></g>
    <path id="a4" d="M410 50 C410 20 490 20 490 50 C490 80 410 80 410 50 Z" fill="#ffd166"/>
    <g id="a5"><rect x="515" y="30" width="70" height="50" rx="10" fill="#f4a261"/>
      <path d="M510 35 L550 8 L590 35 Z" fill="#e76f51"/></g>
    <path id="a6" d="M650 12 L662 40 L692 42 L668 60 L676 90 L650 72 L624 90 L632 60 L608 42
      L638 40 Z" fill="#ffbe0b"/>
    <g id="a7"><circle cx="750" cy="50" r="38" fill="#06d6a0"/>
      <path d="M735 50 L747 62 L768 38" fill="none" stroke-width="6" stroke-linecap="round"/></g>
  </g>
</svg>)svg";

// The play area fills the window exactly: 800 x 1.6 = 1280 across, and 70 + 480 x 1.6 = 838 down.
constexpr int kWidth = 1280, kHeight = 838, kClips = 200;

// One screen of clips and the window it is drawn into. Member order matters: area is made from
// stage and cr from window, and destruction runs the other way, so the drawing context goes before
// its surface.
struct Screen {
    Stage stage;
    std::shared_ptr<GameContext> context = std::make_shared<GameContext>();
    ClipPtr area = stage.createContainer("area");
    SurfacePtr window{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)};
    CairoPtr cr{cairo_create(window.get())};

    Screen() {
        std::shared_ptr<ArtStore> art = makeSvgArtStore();
        // addSvg answers with a message on failure. Throwing stops the run, which would otherwise
        // time a screen without art.
        if (auto error = art->addSvg("art.svg", {kArt.begin(), kArt.end()})) {
            throw std::runtime_error(*error);
        }
        context->art = art;
        auto library = std::make_shared<Library>();
        context->library = library;
        SymbolBuilder root("root");
        library->add(root.build());
        ClipPtr game = stage.instantiate(context, "root", "game");
        area->setY(70);
        area->setScaleX(1.6);
        area->setScaleY(1.6);
        stage.root()->addChild(area);
        area->addChild(game);
        // A 20 x 10 grid over the 800 x 480 play area, each clip holding one piece of art.
        for (int i = 0; i < kClips; ++i) {
            std::string ref = "art.svg#a";
            // The clips take a0 to a7 in turn, so each piece of art is drawn 25 times per frame.
            ref += std::to_string(i % 8);
            auto g = std::make_shared<Graphic>();
            g->kind = GraphicKind::Art;
            g->art = ref;
            g->box = art->box(ref).value_or(Rect{});
            ClipPtr clip = stage.createContainer(std::to_string(i), g);
            const int piece = i % 8;
            // The pieces stand 100 units apart in the SVG, so the scaled offset of the piece is
            // taken off to bring it into its own cell. Clip 11 shows a3 in column 11: x is 440 -
            // 120 = 320, and the piece, starting at 300 x 0.4 = 120 within the clip, lands at 440.
            clip->setX((i % 20) * 40.0 - piece * 100 * 0.4);
            // Integer division gives the row: clip 45 is in row 2, at y = 96.
            clip->setY((i / 20) * 48.0);
            clip->setScaleX(0.4);
            clip->setScaleY(0.4);
            game->addChild(clip);
        }
    }

    void frame(const std::shared_ptr<ArtCache>& cache) {
        // Save and restore keep the white source colour from carrying over into the renderer's
        // drawing.
        cairo_save(cr.get());
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
        {
            // The inner scope ends the renderer before the flush, so anything it does on
            // destruction still belongs to this frame.
            CairoRenderer renderer(cr.get(), cache);
            drawTree(*stage.root(), renderer);
        }
        // Cairo may hold back drawing, and the flush completes it before the pixel data is read.
        cairo_surface_flush(window.get());
        benchmark::DoNotOptimize(cairo_image_surface_get_data(window.get()));
    }
};

void BM_DrawScreenWarmCache(benchmark::State& state) {
    Screen screen;
    auto cache = std::make_shared<ArtCache>();
    // Two untimed frames fill the cache before measuring starts.
    screen.frame(cache);
    screen.frame(cache);
    for (auto _ : state) screen.frame(cache);
    // Read from the same cache the two warm-up frames used, not from the timed frames alone.
    state.counters["rasterisations"] = static_cast<double>(cache->stats().rasterisations);
}

void BM_DrawScreenColdCache(benchmark::State& state) {
    Screen screen;
    // Making and destroying the cache is inside the timed loop too.
    for (auto _ : state) screen.frame(std::make_shared<ArtCache>());
}

void BM_DrawScreenNoCache(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.frame(nullptr);
}

// Each repetition calls the function again, so it starts with a new Screen and, here, a newly
// warmed cache.
BENCHMARK(BM_DrawScreenWarmCache)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_DrawScreenColdCache)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_DrawScreenNoCache)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
