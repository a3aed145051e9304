// Dirt that a child rubs, sweeps, wipes, irons or dries away fades one frame per rub step, but
// stays plainly there until the step that cleans it: on the frame before its clean frame it is
// still at least a third opaque, and on the clean frame none of it is left. A spot faded to a
// trace looks clean while the chore still wants rubbing, and the child stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/clip/symbol.h"
#include "engine/package/package_loader.h"

namespace games {
namespace {

struct RubbedDirt {
    const char* pack;    // the game's package number
    const char* symbol;  // the rubbed target
    const char* art;     // its dirt
    int cleanFrame;      // where the rubbing stops, as the game's code bounds it
};

// The highest alpha at which a symbol's layers show `art` on a frame, or nothing.
std::optional<double> artAlphaAt(const engine::Symbol& symbol, const std::string& art, int frame) {
    std::optional<double> shown;
    for (const engine::Layer& layer : symbol.layers) {
        int index = 0;
        const engine::Keyframe* key = layer.keyAt(frame, &index);
        if (!key || !key->element || !key->element->graphic) continue;
        if (key->element->graphic->art != art) continue;
        double alpha = key->element->props.alpha;
        const size_t next = static_cast<size_t>(index) + 1;
        if (key->element->tween && next < layer.keys.size() && layer.keys[next].span == key->span &&
            layer.keys[next].element) {
            const engine::Keyframe& to = layer.keys[next];
            const double t = static_cast<double>(frame - key->frame) / (to.frame - key->frame);
            alpha += (to.element->props.alpha - alpha) * t;
        }
        shown = std::max(shown.value_or(0.0), alpha);
    }
    return shown;
}

TEST(RubbedDirt, StaysVisibleUntilItsCleanFrameAndIsGoneThere) {
    const RubbedDirt cases[] = {
        // hotel
        {"111", "ad1_294", "level1_things.svg#spot", 150},
        {"111", "ad2_296", "level1_things.svg#spot", 150},
        {"111", "ee3_264", "level1_things.svg#spot", 150},
        {"111", "Level1TvDirt", "level1_panels.svg#tv_dirt", 150},
        {"111", "P2Dirt200", "page2_bits.svg#dirt", 200},
        {"111", "P2Crumbs101", "page2_bits.svg#crumbs", 101},
        {"111", "Symbol78_664", "page2_rooms.svg#ring_dirt", 240},
        // chores
        {"112", "DustPatch", "bedroom_items.svg#dust", 100},
        {"112", "SpotWindow", "bedroom_items.svg#smear", 150},
        {"112", "SpotCrayon", "bedroom_items.svg#scribble", 300},
        {"112", "SpotBed", "bedroom_items.svg#beddust", 300},
        {"112", "SpotScuff", "bedroom_items.svg#scuff", 150},
        {"112", "Symbol100_331", "bedroom_items.svg#small_dust", 135},
        {"112", "Symbol101_333", "bedroom_items.svg#small_dust", 135},
        {"112", "Symbol111_337", "bedroom_items.svg#big_dust", 180},
        {"112", "Symbol111_337", "bedroom_items.svg#big_smudge", 330},
        {"112", "Symbol112_341", "bedroom_items.svg#big_dust", 180},
        {"112", "Symbol112_341", "bedroom_items.svg#big_smudge", 330},
        {"112", "Creases", "ironing_things.svg#creases", 300},
        {"112", "Layer3copy_291", "kitchen_parts.svg#grime", 340},
        {"112", "Layer3copy_291", "kitchen_parts.svg#cleaner_foam1", 340},
        {"112", "Layer3copy_291", "kitchen_parts.svg#cleaner_foam2", 340},
        {"112", "WaterDrops", "kitchen_parts.svg#big_drops", 300},
        // park
        {"113", "Dust_Fixing_222", "level1_things.svg#horse_mud", 200},
        {"113", "Symbol24_227", "level1_things.svg#horse_drops", 200},
        {"113", "Layer113_182", "level1_things.svg#chute_mud", 100},
        {"113", "Dust2_198", "level1_things.svg#ladder_dust", 100},
        {"113", "Dust1_201", "level1_things.svg#foot_mud", 100},
        {"113", "Symbol31_247", "level1_things.svg#leaves_heap", 100},
        {"113", "Paper_249", "level1_things.svg#paper_heap", 100},
        {"113", "w1_327", "level2_things.svg#debris", 120},
        {"113", "w1_327", "level2_things.svg#hole", 240},
        {"113", "w1_327", "level2_things.svg#sandpile", 360},
        {"113", "w2_329", "level2_things.svg#debris", 120},
        {"113", "w2_329", "level2_things.svg#hole", 240},
        {"113", "w2_329", "level2_things.svg#sandpile", 360},
        {"113", "q2_333", "level2_things.svg#crack", 120},
        {"113", "r1_331", "level2_things.svg#crack", 120},
        // activities
        {"114", "Level1Mark", "l1_mark.svg", 151},
        {"114", "Level1BigMark", "l1_bigmark.svg", 201},
        {"114", "dut_362", "l1_pile.svg", 251},
    };
    std::map<std::string, std::shared_ptr<const engine::LoadedPackage>> packs;
    for (const RubbedDirt& c : cases) {
        SCOPED_TRACE(std::string(c.pack) + " " + c.symbol + " " + c.art);
        auto& pack = packs[c.pack];
        if (!pack) {
            auto loaded = engine::loadPackageFile(std::filesystem::path(TT_BUILD_DIR) / "app" /
                                                  "games" / (std::string(c.pack) + ".pack"));
            ASSERT_TRUE(loaded.value) << loaded.error.message;
            pack = loaded.value;
        }
        const auto symbol = pack->library->find(c.symbol);
        ASSERT_TRUE(symbol);
        ASSERT_LE(c.cleanFrame, symbol->frameCount);
        const auto lastDirty = artAlphaAt(*symbol, c.art, c.cleanFrame - 1);
        ASSERT_TRUE(lastDirty) << "nothing of the dirt on the last step before clean";
        EXPECT_GE(*lastDirty, 0.3) << "the dirt has faded to a trace before it is clean";
        EXPECT_FALSE(artAlphaAt(*symbol, c.art, c.cleanFrame)) << "dirt left on the clean frame";
    }
}

}  // namespace
}  // namespace games
