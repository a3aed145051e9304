#pragma once
// The frame of one game screen with the launcher's menu underneath, as the app shows it in a
// 1280 x 838 window, drawn whole: with the art cache warm, with it cold, and against two measures
// taken in the same run, a naive draw (every SVG rendered with librsvg and every picture scaled,
// every frame) and the floor of one memcpy of the frame. Times are the CPU time of the drawing
// thread, medians of draws taken in a few rounds.
//
// The games' tests, built with TT_SCREEN_BENCH (bench/screens.cmake), call it at every screen
// they render (tests/support/game_world.h): the screens are the ones the playthroughs reach, on
// the real packages. Each prints one line; bench/screens.sh runs them all and sums them up.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/cairo_renderer.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/renderer.h"
#include "tests/support/real_launcher.h"

namespace tt::bench {

class ScreenTimer {
  public:
    static constexpr int kWidth = 1280, kHeight = 838;
    static constexpr int kRounds = 3;

    explicit ScreenTimer(std::string packageName) : packageName_(std::move(packageName)) {
        warm_.setIncremental(false);
    }

    // Times the screen of `stage`, whose game root sits in `area` (a child of its root), laid
    // over the launcher's menu with that game open; `area` is where it was afterwards.
    void time(engine::Stage& stage, engine::Clip& area, const std::string& screen) {
        if (!launcher_) open();
        if (!place_) {
            std::printf("screen %s: the launcher did not open game %s\n", screen.c_str(),
                        packageName_.c_str());
            return;
        }
        const double x = area.x(), y = area.y(), sx = area.scaleX(), sy = area.scaleY();
        area.setX(place_->tx);
        area.setY(place_->ty);
        area.setScaleX(place_->a);
        area.setScaleY(place_->d);
        const engine::Clip* const layers[] = {launcher_->stage.root().get(), stage.root().get()};

        engine::Bitmap frame(kWidth, kHeight);
        for (int i = 0; i < 3; ++i) warm_.render(layers, frame);  // art at new scales is kept
        // TT_SCREEN_PROFILE=NAME draws that screen's warm frame a further 2,000 times (for a
        // profiler's view of that screen alone).
        if (const char* only = std::getenv("TT_SCREEN_PROFILE"); only && screen == only) {
            for (int i = 0; i < 2000; ++i) warm_.render(layers, frame);
        }
        // TT_SCREEN_WARM_ONLY=1 times only the warm frame (for a profiler's view of it).
        const bool warmOnly = std::getenv("TT_SCREEN_WARM_ONLY") != nullptr;
        // The draws are taken in rounds, the cold and naive draws between them, so that the
        // medians are taken over a few hundred milliseconds, not over one short spell of the
        // machine.
        std::vector<double> warm, cold, naive, floor;
        std::vector<uint32_t> copy(frame.pixels.size());
        for (int round = 0; round < kRounds; ++round) {
            sample(15, warm, [&] { warm_.render(layers, frame); });
            sample(5, floor, [&] {
                std::memcpy(copy.data(), frame.pixels.data(), copy.size() * 4);
                asm volatile("" : : "r"(copy.data()) : "memory");
            });
            if (warmOnly) continue;
            sample(1, cold, [&] {
                engine::FrameRenderer fresh;
                fresh.render(layers, frame);
            });
            sample(1, naive, [&] {
                engine::Bitmap drawn(kWidth, kHeight, 0xffffffffu);
                engine::BitmapCanvas canvas(drawn);
                engine::CairoRenderer renderer(canvas.context(), nullptr);
                for (const engine::Clip* layer : layers) engine::drawTree(*layer, renderer);
            });
        }
        const engine::FrameStats stats = warm_.stats();

        area.setX(x);
        area.setY(y);
        area.setScaleX(sx);
        area.setScaleY(sy);
        std::printf(
            "screen %-44s warm %7.3f  cold %8.3f  naive %8.3f  floor %6.3f ms  drawn %zu "
            "groups %zu resampled %zu\n",
            screen.c_str(), median(warm), median(cold), median(naive), median(floor), stats.drawn,
            stats.groups, stats.resampled);
        std::fflush(stdout);
    }

  private:
    static double cpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    static void sample(int runs, std::vector<double>& into, const std::function<void()>& run) {
        for (int i = 0; i < runs; ++i) {
            const double start = cpuMs();
            run();
            into.push_back(cpuMs() - start);
        }
    }
    static double median(std::vector<double> ms) {
        if (ms.empty()) return 0;
        std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
        return ms[ms.size() / 2];
    }

    // The launcher with the same game opened from its icon, its own copy of the game hidden: the
    // menu as it is under an open game, and where the play area puts a game's root.
    void open() {
        launcher_ = std::make_unique<tt::test::Launcher>(kWidth, kHeight);
        const std::vector<std::string>& icons = shell::MainConfig{}.icons;
        const auto at = std::find(icons.begin(), icons.end(), packageName_);
        if (at == icons.end()) return;
        launcher_->open(static_cast<size_t>(at - icons.begin()), 500);
        const engine::ClipPtr game = launcher_->main->game1().game().lock();
        if (!game || !game->parent()) return;
        place_ = game->parent()->globalMatrix();
        game->setVisible(false);
    }

    std::string packageName_;
    std::unique_ptr<tt::test::Launcher> launcher_;
    std::optional<engine::Matrix> place_;
    engine::FrameRenderer warm_;
};

}  // namespace tt::bench
