// The cost of a frame tick over a tree of 2,000 playing clips.
#include <benchmark/benchmark.h>

#include "engine/clip/clip.h"
#include "engine/stage/stage.h"

namespace {

using namespace engine;

// 40 groups of 49 clips, each clip a 24-frame loop with an animated child and a frame action.
struct Tree {
    Stage stage;
    std::shared_ptr<GameContext> context = std::make_shared<GameContext>();
    int calls = 0;
    Tree() {
        auto lib = std::make_shared<Library>();
        SymbolBuilder leaf("leaf");
        leaf.frames(24);
        const int l = leaf.layer();
        Element a = box({0, 0, 10, 10});
        a.tween = true;
        leaf.place(l, 1, a);
        Element b = a;
        b.props.x = 20;
        leaf.place(l, 24, b);
        leaf.action(12, Action::call("beat"));
        lib->add(leaf.build());
        SymbolBuilder group("group");
        group.frames(2);
        for (int i = 0; i < 49; ++i) {
            group.place(group.layer(), 1, instance("leaf", "leaf" + std::to_string(i)));
        }
        lib->add(group.build());
        context->library = lib;
        context->methods.add("beat", [this] { ++calls; });
        ClipPtr root = stage.createContainer("game");
        context->root = root;
        stage.root()->addChild(root);
        for (int i = 0; i < 40; ++i) root->addChild(stage.instantiate(context, "group"));
    }
};

void BM_TickTwoThousandClips(benchmark::State& state) {
    Tree tree;
    for (auto _ : state) {
        tree.stage.advanceTicks(1000);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // Seconds per tick (printed with an SI prefix, "u" for microseconds).
    state.counters["per_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(tree.calls);
}
BENCHMARK(BM_TickTwoThousandClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
