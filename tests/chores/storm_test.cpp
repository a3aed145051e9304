// The chores game's four pages under a child's hands: for each, a seeded storm of random input
// with trips to the menu and back, then a scripted player finishes the page from whatever state
// the storm left, and leaving it leaves nothing running.
#include "tests/support/storm.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "games/chores/bedroom.h"
#include "games/chores/kitchen.h"
#include "tests/chores/bedroom_play.h"
#include "tests/chores/kitchen_play.h"
#include "tests/chores/laundry_play.h"

namespace chores::test {
namespace {

using engine::ClipRef;

// One page of the game: where it is entered from and how a player sees that it is finished.
struct Page {
    const char* label;
    const char* card;  // on the level choice page; none: entered as the laundry's end leads on
    int progress;      // the progress that opens the card
};

struct ChoresStorm : ::testing::Test {
    KitchenWorld w;
    tt::test::VisitWatch watch{w.stage, w.tweens, w.transitions, w.fakes.mixer};
    Page page{};

    bool live(const ClipRef& c) const { return c && c.visible() && c.buttonMode(); }
    int carried() const { return w.find("dragMc").currentFrame(); }
    void wait(double ms) { w.stage.advanceMs(ms); }
    void releaseHand() { w.driver.release(w.stage.pointer()); }

    void start(Page p) {
        page = p;
        ASSERT_TRUE(w.game);
        w.toSelectPageWith(p.progress);
        enter();
        ASSERT_EQ(w.screen(), page.label);
    }
    // From the level choice page onto the page.
    void enter() {
        watch.entered();
        if (!page.card) {
            w.show(page.label);
            return;
        }
        if (w.game->levelcount1 < page.progress) {
            // Replayed from the start page by the storm: the progress is back at the bedroom.
            w.game->levelcount1 = page.progress;
            w.show("selectpage");
        }
        w.click(page.card);
        wait(100);
    }
    // From wherever the storm went (the page's own end, the next page, the end page), back to
    // the level choice page and onto the page.
    void comeBack() {
        wait(600);  // a next button's double-click time
        if (const LevelPage* p = levelPage(w.screen())) {
            if (live(w.find(p->menuButton))) {
                w.click(p->menuButton);
                wait(800);
            }
        }
        if (w.screen() != "selectpage") {
            if (w.game->levelcount1 < page.progress) w.game->levelcount1 = page.progress;
            w.show("selectpage");
        }
        enter();
    }
    void menuAndBack() {
        const LevelPage* p = levelPage(w.screen());
        if (p && live(w.find(p->menuButton))) {
            w.click(p->menuButton);
            wait(800);
        }
        comeBack();
    }

    void storm(uint32_t seed) {
        tt::test::StormSpec spec;
        spec.seed = seed;
        spec.events = tt::test::stormEvents(6000);  // a few seconds in the sanitizer build
        spec.area = {0, 70, 1280, 650};
        spec.live = w.root;
        spec.menuAndBack = [this] { menuAndBack(); };
        spec.away = [this] { return w.screen() != page.label; };
        spec.comeBack = [this] { comeBack(); };
        w.stopDrawingFrames();
        const auto tally = tt::test::runStorm(w.driver, spec);
        EXPECT_GT(tally.presses, spec.events / 10);
        std::cerr << page.label << " storm: " << tally.moves << " moves, " << tally.presses
                  << " presses, " << tally.menus << " trips to the menu, " << tally.returns
                  << " returns, " << tally.ms / 1000 << " s\n";
        if (w.screen() != page.label) comeBack();
        ASSERT_EQ(w.screen(), page.label);
    }

    // Finishing: `round` looks at the page and does what it asks now, until `done`.
    template <typename Round, typename Done>
    void finish(Round round, Done done, int rounds) {
        for (int k = 0; k < rounds && !done(); ++k) {
            releaseHand();  // whatever the storm left held down is let go
            wait(900);
            round();
            wait(1200);
        }
        ASSERT_TRUE(done()) << page.label << " could not be finished after the storm";
    }
    // Leaves by `next` (the page's own way on) and checks what the visit left running.
    void leaveBy(const char* next, const char* to) {
        wait(600);
        watch.leaving();
        ASSERT_TRUE(w.press(next));
        releaseHand();
        EXPECT_EQ(w.screen(), to);
        wait(100);
        EXPECT_EQ(watch.leftovers(), std::vector<std::string>{});
    }

    // The first clip of `names` under `base` that takes a press now.
    ClipRef firstLive(const std::string& base, const std::vector<std::string>& names) const {
        for (const std::string& n : names) {
            ClipRef c = w.find(base + n);
            if (live(c) && c.pressable()) return c;
        }
        return {};
    }
    static std::vector<std::string> numbered(const std::string& stem, int from, int to) {
        std::vector<std::string> out;
        for (int k = from; k <= to; ++k) out.push_back(stem + std::to_string(k));
        return out;
    }
};

// ---- the bedroom -------------------------------------------------------------------------------

struct BedroomStorm : ChoresStorm {
    BedroomPlay play{w};

    // Rubs `target` with the tool in hand until it reaches `stop` or the tool goes.
    void rubUntil(const ClipRef& target, const ClipRef& frameOf, int stop, int tool) {
        for (int i = 0; i < 40 && carried() == tool && frameOf.currentFrame() < stop; ++i) {
            w.driver.rub(play.tip(), target, 20);
        }
    }
    void round() {
        const int c = carried();
        if (c >= 46 && c <= 55) {
            play.putOver(play.room(BedroomPlay::numbered("s0", c - 45)));
        } else if ((c >= 56 && c <= 71) || c == 128) {
            play.putOver(w.find("arrowMc1.hit1"));  // the bin, the basket, the fifth decoration
        } else if (c >= 82 && c <= 85) {
            play.putOver(play.room(BedroomPlay::numbered("obj00", c - 81)));
        } else if (c == Bedroom::kVacuumFrame) {
            for (int k = 1; k <= Bedroom::kPatches; ++k) {
                const ClipRef patch = play.room(BedroomPlay::numbered("duty00", k));
                rubUntil(patch.find("hit"), patch, Bedroom::kPatchClean, c);
            }
        } else if (c >= 73 && c <= 81) {
            const BedroomTool& t = Bedroom::tool(c - 72);
            for (const char* name : t.targets) {
                const ClipRef target = play.room(name);
                const ClipRef zone = *t.zone ? target.find(t.zone) : target;
                if (t.stopFrame == 0) {
                    play.putOver(zone);  // a cupboard opened by the key
                    wait(1600);
                } else {
                    rubUntil(zone, target, t.stopFrame, c);
                }
            }
        } else if (ClipRef thing = firstLive("roommc.", [] {
                       std::vector<std::string> names = numbered("s0", 1, Bedroom::kThings);
                       for (auto& n : numbered("rect0", 1, Bedroom::kRubbish)) names.push_back(n);
                       for (auto& n : numbered("dr0", 1, Bedroom::kGarments)) names.push_back(n);
                       return names;
                   }())) {
            play.pick(thing);
            wait(800);
        } else if (ClipRef spot = firstLive("arrowMc1.", numbered("hit1", 1, 10))) {
            play.pick(spot);
            play.settle();
        } else if (ClipRef dec =
                       firstLive("panel002.", numbered("dec0", 1, Bedroom::kDecorations))) {
            play.pick(dec);
        }
    }
    bool done() const { return w.find("finalMc").y() > 150 && live(w.find("finalMc.nextBut")); }
};

TEST_F(BedroomStorm, AStormThenAPlayerFinishesAndLeavingLeavesNothingRunning) {
    start({"page1", "level1Mc", 1});
    storm(1121);
    finish([this] { round(); }, [this] { return done(); }, 160);
    wait(1500);
    leaveBy("finalMc.nextBut", "selectpage");
}

// ---- the kitchen -------------------------------------------------------------------------------

struct KitchenStorm : ChoresStorm {
    void rubWhile(const char* zone, int tool, int moves) {
        for (int i = 0; i < moves / 20 && carried() == tool; ++i) {
            w.driver.rub(w.tip(), w.zone(zone), 20);
        }
    }
    void round() {
        const int c = carried();
        const Kitchen& k = w.game->kitchen();
        if (c == 86 || c == 87) {
            w.dropOn(w.zone("hit"));
        } else if (c == 16) {
            w.dropOn(w.zone("hh_hit1"));
        } else if (c == 17) {
            rubWhile("hh_hit1", c, 400);
        } else if (k.countt1 >= 1 && c == 18 + k.countt1) {
            w.dropOn(w.zone("hit1"));
        } else if (c == 31) {
            rubWhile("hit1", c, 400);
        } else if (k.countt1 >= 1 && c == 31 + k.countt1) {
            w.dropOn(w.find("kitchenMc.dish" + std::to_string(k.countt1)));
        } else if (c == 44) {
            const ClipRef cleaning = w.find("kitchenMc.modelMc.dust001.dust001.dust001");
            w.dropOn(cleaning.find("hit1"));
        } else if (c == 45) {
            rubWhile("hit1", c, 200);
            rubWhile("hit2", c, 200);
        } else if (ClipRef tub = w.find("kitchenMc.tubMc1");
                   live(tub) && tub.pressable() && tub.currentFrame() <= Kitchen::kDishes) {
            // A dirty dish is carried while the hand is down and goes in on the release.
            ASSERT_TRUE(w.driver.pressOn(tub));
            w.driver.bringTip(w.tip(), w.zone("hh_hit1"));
            releaseHand();
        } else if (ClipRef thing = firstLive(
                       "", {"dre001.drs1", "dre001.drs2", "stepBtn1", "stepBtn2", "stepBtn3",
                            "tool_1", "tool_2", "tool_3", "tool_4", "tool_5"})) {
            w.driver.pressOn(thing);
            releaseHand();
        } else if (ClipRef spot = firstLive("arrowMc.", numbered("hit1", 1, 9))) {
            w.driver.pressOn(spot);
            releaseHand();
        }
    }
    bool done() const {
        return w.find("finalMc").x() < 700 && w.find("kitchenMc.dish12").currentFrame() == 5;
    }
};

TEST_F(KitchenStorm, AStormThenAPlayerFinishesAndLeavingLeavesNothingRunning) {
    start({"page2", "level2Mc", 2});
    storm(1122);
    finish([this] { round(); }, [this] { return done(); }, 400);
    wait(1500);
    EXPECT_EQ(w.game->levelcount1, 3);
    leaveBy("finalMc.nextBut", "selectpage");
}

// ---- the laundry and the ironing ---------------------------------------------------------------

// The hint arrow's live hotspot pressed, and whatever is then carried taken where it points.
struct HintedStorm : ChoresStorm {
    void pressHotspot(LevelPlay& play) {
        std::vector<std::string> spots = numbered("hit1", 1, 15);
        for (const char* extra : {"hit151", "hit181"}) spots.push_back(extra);
        if (ClipRef spot = firstLive(play.arrow + ".", spots)) {
            w.driver.clickOn(spot);
            wait(100);
        }
        if (carried() != 1) play.dropOnZone();
    }
};

struct LaundryStorm : HintedStorm {
    LaundryPlay play{w};
    bool done() const {
        return w.find("textmc").currentFrame() == 9 && live(w.find("textmc.nextBut"));
    }
};

TEST_F(LaundryStorm, AStormThenAPlayerFinishesAndLeavingLeavesNothingRunning) {
    start({"page3", "level3Mc", 3});
    storm(1123);
    finish([this] { pressHotspot(play); }, [this] { return done(); }, 200);
    leaveBy("textmc.nextBut", "page4");
}

struct IroningStorm : HintedStorm {
    IroningPlay play{w};
    void round() {
        if (play.arrowFrame() == 6 && w.find("arrowMc3.hit13").visible()) {
            play.iron(300);  // the iron over the garment, held down
        } else {
            pressHotspot(play);
        }
    }
    bool done() const { return w.find("finalMc").y() > 0; }
};

TEST_F(IroningStorm, AStormThenAPlayerFinishesAndLeavingLeavesNothingRunning) {
    start({"page4", nullptr, 3});
    storm(1124);
    finish([this] { round(); }, [this] { return done(); }, 200);
    wait(1500);
    leaveBy("finalMc.nextBut", "endpage");
}

}  // namespace
}  // namespace chores::test
