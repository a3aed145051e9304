// The cost of loading a package: the sample package whole (archive, check, art, sounds,
// library), the same through the background loader, and the parser on a manifest of 200
// symbols with 12,000 keyframes.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "engine/package/manifest.h"
#include "engine/package/package_loader.h"

namespace {

using namespace engine;

void loadSample(benchmark::State& state) {
    for (auto _ : state) {
        auto out = loadPackageFile(TT_SAMPLE_PACK);
        // SkipWithError does not leave the loop body. The rest of this pass still runs, and the
        // loop ends before the next one.
        if (!out.value) state.SkipWithError(out.error.message.c_str());
        benchmark::DoNotOptimize(out.value);
    }
}
BENCHMARK(loadSample)->Unit(benchmark::kMillisecond);

void loadSampleInTheBackground(benchmark::State& state) {
    for (auto _ : state) {
        // The loader is made and destroyed in each pass, so both are part of the measured time.
        PackageLoader loader;
        bool done = false;
        loader.load(TT_SAMPLE_PACK, {{},
                                     [&](std::shared_ptr<const LoadedPackage>) { done = true; },
                                     [&](const LoadError& e) {
                                         state.SkipWithError(e.message.c_str());
                                         // A failed load must set done as well, or the wait below
                                         // would never end.
                                         done = true;
                                     }});
        // The callbacks hold done by reference, so the pass may not end before one of them has
        // run. Yielding lets the loading work get processor time between polls.
        while (!done) {
            loader.poll();
            std::this_thread::yield();
        }
    }
}
BENCHMARK(loadSampleInTheBackground)->Unit(benchmark::kMillisecond);

// The 1-60 spans of the second layers add up to 200 x 60 = 12,000 frames.
std::string largeManifest() {
    std::string text = "package big\ngame big\nroot s0\n";
    for (int s = 0; s < 200; ++s) {
        text +=
            "symbol s" + std::to_string(s) + " frames=120\n  label 1 start\n  label 60 middle\n";
        text += "  layer\n    1-120 art bar.svg#fill scaleX=0..1\n";
        text += "  layer\n    1-60 art bar.svg#f{n}\n";
        text += "  action 120 gotoAndPlay start\n";
    }
    return text;
}

void parseLargeManifest(benchmark::State& state) {
    // Built once outside the loop, so only parsing is timed.
    const std::string text = largeManifest();
    for (auto _ : state) {
        Faults faults;
        Manifest m = parseManifestText(text, "manifest.txt", faults);
        benchmark::DoNotOptimize(m);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parseLargeManifest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
