// The chores package holds what the game's code names: screens, labels, clips, classes, the
// kit's frames and zones, and the methods, channels and sounds its actions use.
#include <gtest/gtest.h>

#include "engine/audio/sound_library.h"
#include "engine/package/expectations.h"
#include "tests/chores/chores_world.h"

namespace chores::test {
namespace {

// Compares the chores package with the names and frame counts the game's code relies on. Each test
// starts a ChoresWorld, makes sure the game came up before reading the root's context, and
// describes the symbols it needs on a PackageExpectations built over that context's library. The
// differences are then read together from mismatches(). The first test covers the screens,
// methods, channels and sounds; the second covers the carried things, the bars with their clips
// and the arrows.
TEST(ChoresPackage, HoldsTheScreensAndTheirClips) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    const auto& context = *w.root->context();
    engine::PackageExpectations expect(*context.library);
    auto& root = expect.symbol(w.root->symbolId());
    root.frames(8).className("ChoresGame");
    const char* labels[] = {"startpage", "selectpage", "page1",  "page2",
                            "page3",     "page4",      "endpage"};
    // Labels start on the second frame, hence the index f - 2: frame 2 must be startpage and frame
    // 8 endpage. Frame 1 gets no label expectation.
    for (int f = 2; f <= 8; ++f) {
        root.label(labels[f - 2], f);
        for (const char* name : {"snd_mc", "snd_mc1", "maskAnim", "starmc1a"}) root.child(f, name);
    }
    root.child(1, "barra_mc", "PreloadBar");
    for (const char* name : {"tweenmc1", "charMc1", "titlemc", "playbut", "moregames"}) {
        root.child(2, name);
    }
    root.child(3, "level1Mc").child(3, "level2Mc").child(3, "level3Mc");
    const char* bars[] = {"lb1copy2_456", "lb1copy_530", "lb1copy3_585", "lb1copy4_629"};
    const char* arrows[] = {"arrowMc1", "arrowMc", "arrowMc2", "arrowMc3"};
    const char* menus[] = {"menuBut01", "menuBut02", "menuBut002", "menuBut002"};
    // Frame 4 is page1, so f - 4 picks each page's own names: frame 4 needs lb1copy2_456, arrowMc1
    // and menuBut01, frame 7 needs lb1copy4_629, arrowMc3 and menuBut002. The last menu name is
    // listed twice because frames 6 and 7 share it.
    for (int f = 4; f <= 7; ++f) {
        root.child(f, "dragMc", "CarriedThings")
            .child(f, "barMc", bars[f - 4])
            .child(f, "textmc", "Symbol28_394")
            .child(f, arrows[f - 4])
            .child(f, menus[f - 4]);
    }
    root.child(5, "blckMc").child(6, "sttt1", "Symbol6copy_583");
    for (const char* name : {"finalBg", "finalmc01", "replaybtn", "saveBut", "printBut"}) {
        root.child(8, name);
    }
    for (const char* cls : {"cir00111_92", "cir0011copy1_93", "MoClip49copy_96", "starrrr_200"}) {
        expect.classNamed(cls);
    }
    for (const char* card : {"LevelCardBedroom", "LevelCardKitchen", "LevelCardLaundry"}) {
        expect.symbol(card).frames(3);
    }
    // The sound clip is expected on both frames, so a lookup by name finds it in either state of
    // the toggle.
    expect.symbol("MusicToggle").frames(2).child(1, "snd1_mc").child(2, "snd1_mc");
    expect.symbol("EffectsToggle").frames(2).child(1, "snd1_mc1").child(2, "snd1_mc1");
    expect.symbol("PreloadBar").frames(100);
    expect.symbol("cir00111_92").frames(40);
    // The names come from the running context, so the world has to be up first, and they must be
    // handed over before mismatches() is read.
    expect.registeredMethods(context.methods.methodNames());
    expect.registeredChannels(context.methods.channelNames());
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the mismatches themselves.
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
    for (const char* sound : {"bg", "bg1", "btn", "btns", "gift", "appear", "appear1", "point",
                              "drop", "finalsnd", "dooropen", "sauce1", "towel", "star", "timesnd",
                              "shower", "mach01", "mach02", "shower2"}) {
        EXPECT_TRUE(context.sounds->contains(sound)) << sound;
    }
}

TEST(ChoresPackage, HoldsThePlayKit) {
    ChoresWorld w;
    ASSERT_TRUE(w.game);
    const auto& context = *w.root->context();
    engine::PackageExpectations expect(*context.library);
    auto& carrier = expect.symbol("CarriedThings").frames(128);
    for (int f = 1; f <= 128; ++f) carrier.child(f, "hitMc");
    carrier.child(45, "brush").child(76, "paintfill01");
    struct Fill {
        const char* cls;
        int frames;
    };
    for (const Fill& f : {Fill{"Symbol2copy10_460", 299}, Fill{"Symbol2copy11_461", 300},
                          Fill{"Symbol2copy9_459", 397}, Fill{"Symbol2copy8_531", 300},
                          Fill{"Symbol2copy5_532", 300}, Fill{"Symbol2copy7_458", 11},
                          Fill{"Symbol45copy6_462", 110}}) {
        // One string serves as both the symbol's id and its class name, so a row checks the two
        // together with the length.
        expect.symbol(f.cls).frames(f.frames).className(f.cls);
    }
    expect.symbol("lb1copy2_456").frames(10);
    expect.symbol("lb1copy_530").frames(7);
    expect.symbol("lb1copy3_585").frames(7);
    expect.symbol("lb1copy4_629").frames(3);
    // Only the listed frames are asked to hold loadClip; nothing is claimed here about frames 1,
    // 2, 8 and 10.
    for (int f : {3, 4, 5, 6, 7, 9}) expect.symbol("lb1copy2_456").child(f, "loadClip");
    for (int f : {3, 4, 6}) expect.symbol("lb1copy_530").child(f, "loadClip");
    for (int f : {2, 4, 6}) expect.symbol("lb1copy3_585").child(f, "loadClip", "Symbol45copy6_462");
    expect.symbol("lb1copy4_629").child(3, "loadClip", "Symbol2copy8_531");
    expect.symbol("Symbol28_394")
        .frames(9)
        .child(1, "wordsmc")
        .child(4, "wordsmc")
        .child(9, "nextBut");
    expect.symbol("PraiseWords").frames(4);
    expect.symbol("DimLayer").frames(2);
    expect.symbol("Symbol6copy_583").label("s1", 2).label("s2", 16);
    expect.symbol("HintArrow1").frames(14).child(2, "hit1").child(4, "hit11").child(13, "hit110");
    expect.symbol("HintArrow")
        .frames(22)
        .child(3, "hh_hit1")
        .child(16, "hit1")
        .child(16, "hit2")
        .child(21, "hit")
        .child(18, "hit19");
    expect.symbol("HintArrow2")
        .frames(26)
        .child(9, "hit151")
        .child(14, "hit181")
        .child(25, "hit115")
        .child(26, "hit1");
    expect.symbol("HintArrow3").frames(13).child(6, "hit13").child(6, "arr1").child(12, "hit16");
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
}

}  // namespace
}  // namespace chores::test
