// The cost of the app's frames on the real packages: the launcher's menu alone and with each
// game open (at its loading screen and at the first screen after it), drawn whole with the art
// cache warm and cold, against two measures taken in the same run: the floor of one memcpy of
// the frame, and a naive draw that renders every SVG with librsvg on every frame. Then one
// carried tool moving over an open game (only what changed drawn), the same at other window
// sizes, each package's load with the heap it leaves, and the heap over 50 openings and
// closings of each game. Every screen of the playthroughs: bench/screens.sh; start to first
// frame: first_frame_bench.
//
// Run: build/bench/frame_bench (--benchmark_filter=REGEX to choose). Each runs five times; read
// the medians.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/package/package_loader.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/snapshot.h"
#include "tests/support/real_launcher.h"

namespace {

using namespace engine;
using tt::test::kRealAppDir;
using tt::test::Launcher;

const char* const kGames[] = {"111", "112", "113", "114"};
const char* const kNames[] = {"hotel", "chores", "park", "activities"};

struct Scene {
    std::string name;
    int game = -1;  // -1: the menu alone
    double ms = 0;
};

std::vector<Scene> scenes() {
    std::vector<Scene> out{{"menu", -1, 0}};
    for (int g = 0; g < 4; ++g) {
        out.push_back({std::string(kNames[g]) + "_loading", g, 500});
        out.push_back({std::string(kNames[g]) + "_first_screen", g, 6000});
    }
    return out;
}

std::unique_ptr<Launcher> launch(const Scene& s, int w, int h) {
    auto l = std::make_unique<Launcher>(w, h);
    if (s.game >= 0) l->open(static_cast<size_t>(s.game), s.ms);
    return l;
}

std::string sizeName(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

void memcpyFloor(benchmark::State& state, int w, int h) {
    std::vector<uint32_t> from(static_cast<size_t>(w) * h, 0xff336699u), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void warmFrame(benchmark::State& state, Scene s, int w, int h) {
    auto l = launch(s, w, h);
    FrameRenderer frames;
    frames.setIncremental(false);
    Bitmap frame(w, h);
    frames.render(*l->stage.root(), frame);
    frames.render(*l->stage.root(), frame);
    for (auto _ : state) frames.render(*l->stage.root(), frame);
    state.counters["drawn"] = static_cast<double>(frames.stats().drawn);
    state.counters["covered"] = static_cast<double>(frames.stats().covered);
    state.counters["groups"] = static_cast<double>(frames.stats().groups);
    state.counters["resampled"] = static_cast<double>(frames.stats().resampled);
}

void coldFrame(benchmark::State& state, Scene s, int w, int h) {
    auto l = launch(s, w, h);
    Bitmap frame(w, h);
    for (auto _ : state) {
        FrameRenderer frames;
        frames.render(*l->stage.root(), frame);
    }
}

// Every SVG rendered with librsvg and every picture scaled, every frame: no cache at all.
void naiveFrame(benchmark::State& state, Scene s, int w, int h) {
    auto l = launch(s, w, h);
    for (auto _ : state) benchmark::DoNotOptimize(renderStageToBitmap(l->stage, w, h));
}

// A tool carried over the open game: a piece of its art following a path of moves.
void carriedTool(benchmark::State& state, Scene s, int w, int h) {
    auto l = launch(s, w, h);
    const ClipRef game = l->main->game1().game();
    auto art = game ? game.lock()->context()->art : nullptr;
    auto g = std::make_shared<Graphic>();
    g->kind = GraphicKind::Box;
    g->box = {0, 0, 40, 40};
    g->color = 0xe63946ff;
    ClipPtr tool = l->stage.createContainer("tool", g);
    l->stage.root()->addChild(tool);
    FrameRenderer frames;
    Bitmap frame(w, h);
    frames.render(*l->stage.root(), frame);
    frames.render(*l->stage.root(), frame);
    double x = 100;
    long long pixels = 0, n = 0;
    for (auto _ : state) {
        x = x > w - 140 ? 100 : x + 7;
        tool->setX(x);
        tool->setY(h / 2.0 + (static_cast<int>(x) % 40));
        for (const PixelRect& r : frames.render(*l->stage.root(), frame)) {
            pixels += static_cast<long long>(r.w) * r.h;
        }
        ++n;
    }
    state.counters["changed_px"] = n ? static_cast<double>(pixels) / n : 0;
}

// One package read, checked and built, and the heap a game open in the launcher holds.
void loadPackage(benchmark::State& state, int game) {
    const auto file = kRealAppDir / "games" / (std::string(kGames[game]) + ".pack");
    for (auto _ : state) {
        auto out = loadPackageFile(file);
        if (!out.value) state.SkipWithError(out.error.message.c_str());
        benchmark::DoNotOptimize(out.value);
    }
    Scene s{kNames[game], game, 6000};
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    {
        auto l = launch(s, 1280, 838);
        FrameRenderer frames;
        Bitmap frame(1280, 838);
        frames.render(*l->stage.root(), frame);
        state.counters["heap_MB_open"] = static_cast<double>(mallinfo2().uordblks) / (1 << 20);
    }
    state.counters["heap_MB_before"] = static_cast<double>(before) / (1 << 20);
}

size_t clipsUnder(const Clip& c) {
    size_t n = 1;
    for (const auto& child : c.children()) n += clipsUnder(*child);
    return n;
}

// The heap over 50 openings and closings of one game in the launcher, each drawn as the app
// draws it (with one frame renderer and its cache all along): in use after each closing, the
// first, the last and the most; what each opening adds, and how many clips stay on the stage
// for it (the launcher keeps an empty container and a pair of strips per opening).
void heapOverCycles(benchmark::State& state, int game) {
    constexpr int kCycles = 50;
    for (auto _ : state) {
        Launcher l(1280, 838);
        FrameRenderer frames;
        Bitmap frame(1280, 838);
        frames.render(*l.stage.root(), frame);
        std::vector<double> mb;
        std::vector<size_t> clips;
        for (int i = 0; i < kCycles; ++i) {
            l.open(static_cast<size_t>(game), 2000);
            frames.render(*l.stage.root(), frame);
            if (!l.main->s2().lock()) {
                state.SkipWithError("the game did not open");
                return;
            }
            l.driver.clickOn(l.main->s2());
            l.stage.advanceMs(500);
            frames.render(*l.stage.root(), frame);
            mb.push_back(static_cast<double>(mallinfo2().uordblks) / (1 << 20));
            clips.push_back(clipsUnder(*l.stage.root()));
        }
        state.counters["heap_MB_first"] = mb.front();
        state.counters["heap_MB_last"] = mb.back();
        state.counters["heap_MB_max"] = *std::max_element(mb.begin(), mb.end());
        state.counters["KB_per_opening"] = (mb.back() - mb.front()) * 1024 / (kCycles - 1);
        state.counters["clips_per_opening"] =
            static_cast<double>(clips.back() - clips.front()) / (kCycles - 1);
    }
}

void registerAll() {
    const auto add = [](const std::string& name, auto fn) {
        benchmark::RegisterBenchmark(name.c_str(), fn)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    const int W = 1280, H = 838;
    add("floor_memcpy/" + sizeName(W, H), [=](benchmark::State& st) { memcpyFloor(st, W, H); });
    for (const Scene& s : scenes()) {
        add("warm/" + s.name, [=](benchmark::State& st) { warmFrame(st, s, W, H); });
        add("cold/" + s.name, [=](benchmark::State& st) { coldFrame(st, s, W, H); });
        add("naive/" + s.name, [=](benchmark::State& st) { naiveFrame(st, s, W, H); });
    }
    const Scene tool{"hotel_first_screen", 0, 6000};
    add("carried_tool/" + sizeName(W, H),
        [=](benchmark::State& st) { carriedTool(st, tool, W, H); });
    const int sizes[][2] = {{800, 480}, {1920, 1257}, {2560, 1676}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        const std::string at = sizeName(w, h);
        add("floor_memcpy/" + at, [=](benchmark::State& st) { memcpyFloor(st, w, h); });
        add("warm/menu/" + at, [=](benchmark::State& st) { warmFrame(st, Scene{"menu"}, w, h); });
        add("warm/hotel_first_screen/" + at,
            [=](benchmark::State& st) { warmFrame(st, tool, w, h); });
        add("carried_tool/" + at, [=](benchmark::State& st) { carriedTool(st, tool, w, h); });
    }
    for (int g = 0; g < 4; ++g) {
        add(std::string("load/") + kNames[g], [=](benchmark::State& st) { loadPackage(st, g); });
    }
    for (int g = 0; g < 4; ++g) {
        benchmark::RegisterBenchmark((std::string("heap_cycles/") + kNames[g]).c_str(),
                                     [=](benchmark::State& st) { heapOverCycles(st, g); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
