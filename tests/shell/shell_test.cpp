// The launcher, headless: layout, opening and closing games, interstitials, keys.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <tuple>

#include "engine/testing/driver.h"
#include "shell/main_menu.h"
#include "shell/window_size.h"

namespace shell {
namespace {

using engine::ClipPtr;
using engine::SymbolBuilder;

// Pictures arrive at once as blank bitmaps of their real sizes; games wait until the test
// lets them arrive, and are tiny stand-ins with a loading frame that hides the pointer.
class FakeAssets : public ShellAssets {
  public:
    // Keeps a reference, so the stage must outlive the fake; `arrive` instantiates the games on
    // it.
    explicit FakeAssets(engine::Stage& stage) : stage_(stage) {}

    // Answers before it returns, through exactly one of the two callbacks. An address listed in
    // `missing` must match in full, folder and extension included.
    void loadPicture(const std::string& address, PictureDone done, Failed failed) override {
        if (missing.count(address)) {
            failed("missing");
            return;
        }
        // The address alone decides the size: one containing "background" gives 1601 x 1201, any
        // other 512 x 512. The layout tests rely on 512 when they turn a scale into a width.
        const bool bg = address.find("background") != std::string::npos;
        done(std::make_shared<engine::Bitmap>(bg ? 1601 : 512, bg ? 1201 : 512));
    }
    // Only records the request. `requested` keeps the whole history for the tests to compare,
    // while `pending` holds the callbacks until `arrive` takes them in order.
    void loadGame(const std::string& name, GameDone done, Failed failed) override {
        requested.push_back(name);
        pending.push_back({name, std::move(done), std::move(failed)});
    }
    // Lets the oldest request arrive (or fail).
    void arrive() {
        // The request leaves the queue before its callback runs, so a callback that asks for
        // another game finds the queue consistent. At least one request must be waiting, since
        // `front` on an empty deque is undefined.
        auto p = std::move(pending.front());
        pending.pop_front();
        if (brokenPackages.count(p.name)) {
            p.failed(p.name + ".pack: manifest.txt:1: not a package");
            return;
        }
        auto ctx = std::make_shared<engine::GameContext>();
        auto lib = std::make_shared<engine::Library>();
        // The symbol is named after the package, "game111" for "111", and the same string is used
        // to instantiate it below. It stops on frame 1, where a box of 800 x 480 units fills the
        // play area.
        SymbolBuilder g("game" + p.name);
        g.frames(2).action(1, engine::Action::stop());
        g.place(g.layer(), 1, engine::box({0, 0, 800, 480}, 0xffffffff));
        lib->add(g.build());
        ctx->library = lib;
        ClipPtr root = stage_.instantiate(ctx, "game" + p.name, "game");
        ctx->root = root;
        // The shared pointer kept here holds the context alive until the fake is destroyed, not
        // just until this call returns.
        contexts.push_back(ctx);
        p.done(root);
    }
    struct Pending {
        std::string name;
        GameDone done;
        Failed failed;
    };
    std::set<std::string> missing;
    std::set<std::string> brokenPackages;
    std::vector<std::string> requested;
    std::deque<Pending> pending;
    std::vector<std::shared_ptr<engine::GameContext>> contexts;

  private:
    engine::Stage& stage_;
};

// Builds the few symbols the launcher needs without a real package. Both frames of `Main` stop, so
// the root stays on whichever frame it is sent to.
std::shared_ptr<engine::GameContext> shellLibrary() {
    auto ctx = std::make_shared<engine::GameContext>();
    auto lib = std::make_shared<engine::Library>();
    SymbolBuilder main("Main");
    main.frames(2).action(1, engine::Action::stop()).action(2, engine::Action::stop());
    lib->add(main.build());
    // The expected bounds in the tests derive from these sizes: at a window height of 720 the 120
    // unit `Q` measures 72 pixels, a scale of 0.6, and `S2` measures 79.2, a scale of 0.66.
    // Changing a size here shifts those results.
    for (auto [id, w, h] : {std::tuple{"Q", 120.0, 120.0}, std::tuple{"S2", 120.0, 120.0},
                            std::tuple{"N", 1400.0, 31.0}, std::tuple{"ad", 1400.0, 70.0}}) {
        SymbolBuilder b(id);
        b.place(b.layer(), 1, engine::box({0, 0, w, h}));
        lib->add(b.build());
    }
    ctx->library = lib;
    return ctx;
}

// Member order matters. The clocks, assets and driver all refer to `stage`, so it comes first, and
// `main`, which is handed the services, ads and assets, comes last and is destroyed first. The
// clock lambdas capture `this`, so a launcher has to stay where it was built.
struct Launcher {
    engine::Stage stage;
    engine::FakeServices fakes{[this] { return static_cast<int64_t>(stage.nowMs()); }};
    FakeAdService ads{[this] { return stage.nowMs(); }};
    FakeAssets assets{stage};
    engine::Driver driver{stage};
    std::unique_ptr<Main> main;

    explicit Launcher(double W = 1280, double H = 720, std::vector<std::string> icons = {},
                      bool units = true) {
        MainConfig c;
        c.W = W;
        c.H = H;
        // An empty list keeps the default icons of `MainConfig`, which the start-up test expects
        // to be 111 to 114.
        if (!icons.empty()) c.icons = icons;
        if (units) {
            c.bannerUnit = "banner-unit";
            c.interstitialUnit = "interstitial-unit";
        }
        // Start-up runs inside this constructor: the pictures are loaded and the first ad calls
        // logged before a test gets the launcher. Changing a fake afterwards affects only later
        // steps, and tests that count ad calls clear the log first.
        main = std::make_unique<Main>(stage, fakes.services(), ads, assets, shellLibrary(), c);
    }
    void tapIcon(size_t i) { driver.clickOn(main->iconHolders().at(i)); }
    void tapClose() { driver.clickOn(main->s2()); }
    // Names come in child order, so comparing the list also checks the stacking, such as the exit
    // button following the icons it overlaps.
    std::vector<std::string> childNames() const {
        std::vector<std::string> names;
        for (const auto& c : main->root()->children()) names.push_back(c->name());
        return names;
    }
};

TEST(Menu, StartUpBuildsTheMenuInOrder) {
    Launcher l;
    EXPECT_EQ(l.childNames(), (std::vector<std::string>{"background", "icon111", "icon112",
                                                        "icon113", "icon114", "q", "N", "ad"}));
    EXPECT_EQ(l.main->root()->currentFrame(), 1);
    EXPECT_FALSE(l.main->root()->isPlaying());
    // Stops the test before the indexing below could run past a short log. Further entries are
    // allowed.
    ASSERT_GE(l.ads.log.size(), 3u);
    EXPECT_EQ(l.ads.log[0].what, "start");
    EXPECT_EQ(l.ads.log[0].unit, "banner-unit");
    EXPECT_EQ(l.ads.log[1].what, "banner");
    EXPECT_EQ(l.ads.log[2].what, "load");
    // The background fills what the 70 pixel ad band leaves free: from y 70 to 720, which is 650
    // pixels high.
    auto bg = l.main->background().lock()->globalBounds();
    EXPECT_DOUBLE_EQ(bg->y, 70);
    EXPECT_DOUBLE_EQ(bg->bottom(), 720);
    EXPECT_DOUBLE_EQ(bg->w, 1280);
    auto n = l.main->n().lock()->globalBounds();
    EXPECT_DOUBLE_EQ(n->y, 70);
    EXPECT_DOUBLE_EQ(n->h, 31);
    EXPECT_DOUBLE_EQ(n->w, 1380);
    EXPECT_DOUBLE_EQ(l.main->AD().lock()->globalBounds()->h, 70);
}

struct LayoutCase {
    double W, H;
    std::vector<engine::Rect> icons;  // x, y, w, h
};

// An empty fixture: each parameter is one window size with its expected icon rectangles.
class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, IconsStandWhereTheTableSays) {
    const LayoutCase& c = GetParam();
    Launcher l(c.W, c.H);
    ASSERT_EQ(l.main->iconHolders().size(), c.icons.size());
    for (size_t i = 0; i < c.icons.size(); ++i) {
        auto b = l.main->iconHolders()[i].lock()->globalBounds();
        // A holder without a picture has no bounds, so this must hold before `b` is dereferenced.
        ASSERT_TRUE(b);
        EXPECT_NEAR(b->x, c.icons[i].x, 1e-9) << i;
        EXPECT_NEAR(b->y, c.icons[i].y, 1e-9) << i;
        EXPECT_NEAR(b->w, c.icons[i].w, 1e-9) << i;
        EXPECT_NEAR(b->h, c.icons[i].h, 1e-9) << i;
    }
}

// Sizes and rows are fractions of the window: width 0.475 W, height 0.33 H, rows at 0.25 H and
// 0.61 H. For 1280 x 720 that gives 608, 237.6, 180 and 439.2. In both cases the first row stands
// 2/3 of a pixel (left icon) and 4/3 (right icon) to the left of the second, so the x values of
// the two rows must not be merged.
INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(LayoutCase{1280,
                                                      720,
                                                      {{42, 180, 608, 237.6},
                                                       {660, 180, 608, 237.6},
                                                       {42 + 2.0 / 3, 439.2, 608, 237.6},
                                                       {661 + 1.0 / 3, 439.2, 608, 237.6}}},
                                           LayoutCase{800,
                                                      480,
                                                      {{26, 120, 380, 158.4},
                                                       {412, 120, 380, 158.4},
                                                       {26 + 2.0 / 3, 292.8, 380, 158.4},
                                                       {413 + 1.0 / 3, 292.8, 380, 158.4}}}));

// Calls the layout function directly, without a stage. A scale times the 512 pixel picture is the
// width on screen: at W = 1000 the first two icons are 450 wide and the third 475, placed at x
// 275.
TEST(Menu, ThreeIconsPutOneWideIconInTheSecondRow) {
    const double W = 1000;
    auto places = iconLayout(3, W, 600);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_NEAR(places[0].scaleX * 512, 0.45 * W, 1e-9);
    EXPECT_NEAR(places[1].scaleX * 512, 0.45 * W, 1e-9);
    EXPECT_NEAR(places[2].scaleX * 512, 0.475 * W, 1e-9);
    EXPECT_NEAR(places[2].x, 0.275 * W, 1e-9);
}

TEST(WindowSize, TheLargestUndistortedPlayAreaThatFits) {
    struct Case {
        int displayW, displayH, width, height;
    };
    for (Case c : {Case{1920, 1080, 1280, 838}, Case{1280, 838, 1280, 838},
                   Case{1024, 700, 1024, 684},    // limited by the width: 800 x 1.28
                   Case{1366, 600, 883, 600}}) {  // limited by the height: (600 - 70) / 480
        const engine::WindowSize s = shell::defaultWindowSize(c.displayW, c.displayH);
        EXPECT_EQ(s.width, c.width) << c.displayW << "x" << c.displayH;
        EXPECT_EQ(s.height, c.height) << c.displayW << "x" << c.displayH;
    }
}

// The exit button is a square of 0.1 H in the bottom-right corner, so at 1280 x 720 it starts at
// 1208, 648. The fourth icon reaches to about 1269, 676.8, which puts the tapped point 1210, 650
// inside both.
TEST(Menu, ExitButtonAndPlayAreaGeometry) {
    Launcher l;
    auto q = l.main->q().lock()->globalBounds();
    EXPECT_NEAR(q->x, 1208, 1e-9);
    EXPECT_NEAR(q->y, 648, 1e-9);
    EXPECT_NEAR(q->w, 72, 1e-9);
    EXPECT_NEAR(q->h, 72, 1e-9);
    // A tap where the exit button overlaps the fourth icon goes to the exit button.
    l.driver.click({1210, 650});
    EXPECT_TRUE(l.fakes.app.quitRequested());
    // Quitting also silences the mixer, and that is the last thing it was told.
    EXPECT_EQ(l.fakes.mixer.log().back().kind, engine::SoundEvent::Kind::stopAll);

    Launcher k;
    k.tapIcon(0);
    // No package has arrived yet: the play area and close button are already in place from the
    // tap. The two scales differ, 1280 / 800 across and 650 / 480 down, so games are slightly
    // stretched.
    const ClipPtr& area = k.main->game1().clip();
    EXPECT_DOUBLE_EQ(area->scaleX(), 1.6);
    EXPECT_DOUBLE_EQ(area->scaleY(), 650.0 / 480.0);
    EXPECT_DOUBLE_EQ(area->y(), 70);
    auto s2 = k.main->s2().lock()->globalBounds();
    // The close button's side is 0.11 H, 79.2 pixels here, and its top lies at 720 - 79.2 = 640.8.
    EXPECT_NEAR(s2->x, 0, 1e-9);
    EXPECT_NEAR(s2->y, 640.8, 1e-9);
    EXPECT_NEAR(s2->w, 79.2, 1e-9);
    EXPECT_NEAR(s2->h, 79.2, 1e-9);
}

TEST(Host, ReadyInterstitialShowsAndTheGameOpens800msLater) {
    Launcher l;
    l.ads.ready = true;
    l.stage.advanceMs(1000);
    l.tapIcon(1);
    EXPECT_EQ(l.ads.log.back().what, "show");
    EXPECT_TRUE(l.assets.requested.empty());
    // Steps to one millisecond before the delay ends and then onto it, so both a shorter and a
    // longer delay fail.
    l.stage.advanceMs(799);
    EXPECT_TRUE(l.assets.requested.empty());
    l.stage.advanceMs(1);
    EXPECT_EQ(l.assets.requested, (std::vector<std::string>{"112"}));

    Launcher k;
    k.tapIcon(2);
    EXPECT_EQ(k.assets.requested, (std::vector<std::string>{"113"})) << "no interstitial: at once";
    for (const auto& c : k.ads.log) EXPECT_NE(c.what, "show");
}

TEST(Host, InterstitialRequestsAfterOpeningAndClosing) {
    Launcher l;
    // Drops the start-up request, leaving only those that follow the opening at time 0 and the
    // closing at 30000. The clock ends at 130000, and the exact comparison also rules out any
    // extra request up to then.
    l.ads.log.clear();
    l.tapIcon(0);
    l.assets.arrive();
    l.stage.advanceMs(30000);
    l.tapClose();
    l.stage.advanceMs(100000);
    EXPECT_EQ(l.ads.loadTimes(), (std::vector<double>{30000, 60000, 120000}));
    // Requests are made only while none is ready.
    Launcher k;
    k.ads.ready = true;
    k.ads.log.clear();
    k.main->adManger().LoadInterstitial();
    EXPECT_TRUE(k.ads.loadTimes().empty());
}

// Closing empties a game's loader but leaves its `sp` container in the play area, so containers
// add up with each game opened. Strips do too: one `N` and `ad` pair from start-up plus one for
// each of the two rounds makes three.
TEST(Host, TwoOpeningsLeaveTwoEmptyContainersAndThreeStripPairs) {
    Launcher l;
    for (int i = 0; i < 2; ++i) {
        l.tapIcon(static_cast<size_t>(i));
        l.assets.arrive();
        EXPECT_TRUE(l.main->game1().game());
        l.tapClose();
    }
    const ClipPtr& area = l.main->game1().clip();
    ASSERT_EQ(area->children().size(), 2u);
    for (const auto& sp : area->children()) {
        EXPECT_EQ(sp->name(), "sp");
        ASSERT_EQ(sp->children().size(), 1u);
        EXPECT_TRUE(sp->children()[0]->children().empty()) << "the loader is empty";
    }
    int n = 0, ad = 0;
    for (const auto& c : l.main->root()->children()) {
        // Adds 1 for a match and 0 otherwise.
        n += c->name() == "N";
        ad += c->name() == "ad";
        EXPECT_NE(c->name(), "s2") << "the close buttons are gone";
    }
    EXPECT_EQ(n, 3);
    EXPECT_EQ(ad, 3);
}

TEST(Host, ClosingEndsTheGamesSoundsTimersCallsAndHandlers) {
    Launcher l;
    l.tapIcon(0);
    l.assets.arrive();
    ClipPtr game = l.main->game1().game().lock();
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->onStage());
    int runs = 0;
    // Registers one callback of each kind with the game as owner; closing the game must cancel all
    // of them, though the press handler itself sits on the stage root.
    l.stage.onTick(game, "tick", [&] { ++runs; });
    l.stage.callLater(1000, game, [&] { ++runs; });
    l.stage.startTimer({500, 0, game}, [&](int) { ++runs; });
    l.stage.root()->on(
        engine::PointerEvent::Press, "pressHandler", [&](const engine::PointerInfo&) { ++runs; },
        game);
    l.stage.setSystemPointerVisible(false);
    // Gives up the test's own strong reference. While it was held the clip could not be freed, and
    // the last check expects `game()` to be empty.
    game.reset();
    l.tapClose();
    // No time has passed since the callbacks were registered, so the single run comes from the
    // press handler, which fires before the close takes effect.
    EXPECT_EQ(runs, 1) << "the game heard the press on the close button";
    runs = 0;
    EXPECT_EQ(l.fakes.mixer.log().back().kind, engine::SoundEvent::Kind::stopAll);
    EXPECT_TRUE(l.stage.cursor().systemVisible);
    // Runs well past the 500 ms timer and the 1000 ms call; the click that follows tries the press
    // handler again.
    l.stage.advanceMs(5000);
    l.driver.click({640, 400});
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(l.main->game1().game());
}

TEST(Host, OneGameAtATimeAndLateArrivalsAreDropped) {
    Launcher l;
    l.tapIcon(0);
    l.tapIcon(1);  // the package is still loading and nothing covers the icons
    EXPECT_EQ(l.assets.requested, (std::vector<std::string>{"111"}));
    l.tapClose();  // closed while loading
    l.assets.arrive();
    EXPECT_FALSE(l.main->game1().game()) << "the late package is dropped";
    EXPECT_TRUE(l.main->game1().clip()->children().empty());
    // Closing during loading also frees the launcher for the next game: this tap is accepted,
    // unlike the second one above.
    l.tapIcon(3);
    EXPECT_EQ(l.assets.requested.back(), "114");
}

TEST(Host, BrokenPackageLeavesThePlayAreaEmpty) {
    Launcher l;
    l.assets.brokenPackages.insert("112");
    l.tapIcon(1);
    l.assets.arrive();
    EXPECT_FALSE(l.main->game1().game());
    // No `sp` container is left behind, in contrast to a game that opened and was closed.
    EXPECT_TRUE(l.main->game1().clip()->children().empty());
    // The close button is still there after a failed load, and tapping it lets another game be
    // opened.
    l.tapClose();
    l.tapIcon(0);
    EXPECT_EQ(l.assets.requested.back(), "111");
}

TEST(Menu, MissingPictureTakesNoTaps) {
    engine::Stage stage;
    FakeAssets assets(stage);  // pictures load during start-up, so the fake knows before
    assets.missing.insert("image_main/111.png");
    engine::FakeServices fakes;
    FakeAdService ads([] { return 0.0; });
    MainConfig c;
    Main m(stage, fakes.services(), ads, assets, shellLibrary(), c);
    // Without its picture the holder has no bounds, hence nothing to hit. In the 1280 x 720 layout
    // the point tapped below would lie on this icon, which spans 42 to 650 across and 180 to 417.6
    // down.
    EXPECT_FALSE(m.iconHolders()[0].lock()->globalBounds());
    engine::Driver d(stage);
    d.click({100, 300});
    EXPECT_TRUE(assets.requested.empty());
}

TEST(Ads, WithoutUnitsOrWhenStartFailsTheClientIsInert) {
    Launcher l(1280, 720, {}, false);
    EXPECT_TRUE(l.ads.log.empty()) << "no units: the service is not even started";
    l.ads.ready = true;
    // Reports 0 although the service has an interstitial ready, so the tap below requests its game
    // at once, without the 800 ms wait.
    EXPECT_EQ(l.main->adManger().test(), 0);
    l.tapIcon(0);
    EXPECT_EQ(l.assets.requested.size(), 1u) << "the menu works as usual";

    engine::Stage stage;
    FakeAdService ads([] { return 0.0; });
    ads.startSucceeds = false;
    AdManager m(ads, "b", "i");
    m.LoadInterstitial();
    // The one entry is the attempt to start; after it fails, `LoadInterstitial` does not reach the
    // service.
    EXPECT_EQ(ads.log.size(), 1u);
    ads.failLoads = true;
    AdManager ok(ads, "b", "i");
    EXPECT_NO_THROW(ok.LoadInterstitial()) << "a failed request is ignored";
}

TEST(Keys, OtherKeysStopSoundsDeviceKeysQuit) {
    struct Case {
        engine::Key key;
        bool quits;
    };
    for (Case c : {Case{engine::Key::Other, false}, Case{engine::Key::Back, true},
                   Case{engine::Key::Menu, true}, Case{engine::Key::Search, true}}) {
        // A new launcher for each key, so neither the quit request nor the sound log carries over
        // from the previous case.
        Launcher l;
        l.stage.keyDown({c.key, 0, ""});
        EXPECT_EQ(l.fakes.app.quitRequested(), c.quits);
        ASSERT_FALSE(l.fakes.mixer.log().empty());
        EXPECT_EQ(l.fakes.mixer.log().back().kind, engine::SoundEvent::Kind::stopAll);
    }
}

// The name runs from the last slash to the first dot after it, so "113.x.png" gives "113"; an
// address with neither comes back whole.
TEST(Names, PackageNameFromAPictureAddress) {
    EXPECT_EQ(packageNameOf("image_main/112.png"), "112");
    EXPECT_EQ(packageNameOf("file:///app/image_main/113.x.png"), "113");
    EXPECT_EQ(packageNameOf("114"), "114");
}

}  // namespace
}  // namespace shell
