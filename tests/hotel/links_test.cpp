// The hotel's web links on its real package: the host part, the single links (the more-games
// button, the end logo, the portal badge and the preloader's logo and zone), the link strip's
// entrance and its six buttons, and what reaches the web opener.
#include "games/hotel/links.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/package/expectations.h"
#include "tests/hotel/hotel_world.h"
#include "tests/hotel/level1_play.h"

namespace hotel::test {
namespace {

using engine::ClipRef;

// Stands in the tests for the address the package was loaded from; the links take their host part
// out of it.
constexpr const char* kAddress = "https://games.example.org/x/111.pack";
// Has to stay the host part of kAddress, since the expected link addresses end with it.
constexpr const char* kHost = "games.example.org";

// What the opener was asked: (address, window name).
using Asked = std::vector<std::pair<std::string, std::string>>;

// Reduces the requests to plain pairs, so that a single comparison covers their number, their
// order, the addresses and the window names.
Asked asked(const std::vector<engine::FakeUrlOpener::Request>& requests) {
    Asked out;
    for (const auto& r : requests) out.emplace_back(r.address, r.windowName);
    return out;
}

// ---- the host part and the strip's button numbers --------------------------------------------

struct HostCase {
    // An empty host and no host differ: "" means that a scheme was found with nothing before the
    // next slash, nullopt that the address has no "://" at all.
    const char* address;
    std::optional<std::string> host;
};

TEST(HotelLinkHost, IsTheTextAfterTheSchemeUpToTheNextSlash) {
    const HostCase cases[] = {
        {"https://games.example.org/x/111.pack", "games.example.org"},
        {"https://games.example.org", "games.example.org"},
        {"http://games.example.org:8080/a/b", "games.example.org:8080"},
        {"file:///home/kid/app/games/111.pack", ""},
        {"x://", ""},
        {"a://b://c/d", "b"},  // cut at each "://": the second piece only
        {"games/111.pack", std::nullopt},
        {"https:/games.example.org", std::nullopt},
        {"", std::nullopt},
    };
    for (const HostCase& c : cases) {
        EXPECT_EQ(getHost1(c.address), c.host) << c.address;
    }
}

// "button" has six letters, so the number starts at the seventh. What follows has to be a whole
// number from 1 to 6; anything else, such as "4x", "-1" or 7, gives 0, which stands for no button.
TEST(HotelLinkStrip, ButtonNumberIsTheNameFromItsSeventhCharacter) {
    const std::pair<const char*, int> cases[] = {
        {"button1", 1}, {"button4", 4}, {"button6", 6},  {"button7", 0},  {"button0", 0},
        {"button", 0},  {"buttonx", 0}, {"button4x", 0}, {"button-1", 0}, {"", 0},
    };
    for (const auto& [name, n] : cases) EXPECT_EQ(stripButtonNumber(name), n) << name;
}

TEST(HotelLinkAddress, IsBuiltFromTheSettingsTheGameNameAndTheHost) {
    LinkSettings s;
    // The parts are joined as prefix, game name, middle and host with nothing in between, so empty
    // settings leave "dabbletongames.example.org".
    EXPECT_EQ(singleLinkAddress(s, "dabbleton", kAddress), std::string("dabbleton") + kHost);
    s.prefix = "https://portal.example/more?g=";
    s.middle = "&from=";
    EXPECT_EQ(singleLinkAddress(s, "dabbleton", kAddress),
              std::string("https://portal.example/more?g=dabbleton&from=") + kHost);
    // An empty host still yields an address that merely ends after the middle part, whereas a
    // missing scheme yields none.
    EXPECT_EQ(singleLinkAddress(s, "dabbleton", "file:///app/111.pack"),
              "https://portal.example/more?g=dabbleton&from=");
    EXPECT_EQ(singleLinkAddress(s, "dabbleton", "games/111.pack"), std::nullopt);

    // Entry 0 is a filler, so that a button's number is also its index.
    LinkTable links{"", "https://one.example/", "https://two.example/"};
    EXPECT_EQ(stripLinkAddress(links, 1, "dabbleton", kAddress),
              std::string("https://one.example/?type=game&campaign=dabbleton&source=") + kHost);
    EXPECT_EQ(stripLinkAddress(links, 2, "dabbleton", kAddress), "https://two.example/");
    // A button without an entry gives an empty address, not nullopt; nullopt is kept for a number
    // outside 1 to 6 or a package address without a scheme.
    EXPECT_EQ(stripLinkAddress(links, 3, "dabbleton", kAddress), "");
    EXPECT_EQ(stripLinkAddress(links, 0, "dabbleton", kAddress), std::nullopt);
    EXPECT_EQ(stripLinkAddress(links, 7, "dabbleton", kAddress), std::nullopt);
    // Entry 2 does not use the host, yet it too is withheld when the package address has no
    // scheme.
    EXPECT_EQ(stripLinkAddress(links, 2, "dabbleton", "games/111.pack"), std::nullopt);
}

// Holds for a build that sets none of these values; a build that configures links would fail here.
TEST(HotelLinkSettings, AreEmptyInTheDefaultBuild) {
    const LinkSettings s = LinkSettings::fromBuild();
    EXPECT_EQ(s.prefix, "");
    EXPECT_EQ(s.middle, "");
    for (const std::string& entry : s.strip) EXPECT_EQ(entry, "");
}

// ---- the single links on their screens -------------------------------------------------------

struct SingleLinkCase {
    const char* name;     // for the test's name
    const char* screen;   // the root's label; "Preloader" for the portal preloader
    const char* clip;     // path from the root, or a child of the preloader
    const char* handler;  // the click handler's name
    bool handPointer;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failure would print the case as raw bytes.
void PrintTo(const SingleLinkCase& c, std::ostream* os) {
    *os << c.name;
}

// Both preloader clips share the handler logoClick and differ in the pointer: the zone is the one
// clip here that shows no hand.
const SingleLinkCase kSingleLinks[] = {
    {"moreGames", "startpage", "moregames1", "mgameClick1", true},
    {"portalBadge", "startpage", "portalLogo", "functionLogo", true},
    {"endLogo", "endpage", "endLogo", "mgameClick", true},
    {"preloaderLogo", "Preloader", "logo", "logoClick", true},
    {"preloaderZone", "Preloader", "clickZone", "logoClick", false},
};

// Runs the same three tests on each clip of the table. GoogleTest builds a new object for each
// test, so the world, its settings and the opener's lists start fresh each time.
class HotelSingleLink : public ::testing::TestWithParam<SingleLinkCase> {
  protected:
    // Shows the case's screen with the package at `address` and returns its clip.
    ClipRef show(const std::string& address) {
        const SingleLinkCase& c = GetParam();
        // Set before the screen is shown, so that the clips meet the package address from their
        // first frame on.
        w.root->context()->address = address;
        if (std::string(c.screen) == "Preloader") {
            // The preloader is checked before the start page is reached, so toStartPage must not
            // run for its cases.
            w.stage.advanceTicks(1);
            return w.preloader().child(c.clip);
        }
        w.toStartPage();
        // The start page's own cases are already in place; only the end page needs the jump.
        if (w.root->currentLabel() != c.screen) w.root->gotoAndStop(c.screen);
        return w.find(c.clip);
    }
    // Clicks the clip; the preloader's zone where the logo does not cover it.
    void click(const ClipRef& clip) {
        if (std::string(GetParam().clip) == "clickZone") {
            // The point is given in the zone's own coordinates and converted to the stage's, so it
            // keeps its place on the zone wherever the zone sits.
            w.driver.click(engine::Driver::toStage(clip, {-240, -88}));
        } else {
            ASSERT_TRUE(w.driver.clickOn(clip));
        }
    }
    HotelWorld w;
};

TEST_P(HotelSingleLink, AsksForTheGameNameAndTheHostWithEmptySettings) {
    ASSERT_TRUE(w.game);
    ClipRef clip = show(kAddress);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.buttonMode(), GetParam().handPointer);
    // The listener is looked up by its name, so renaming a handler means changing the table as
    // well.
    EXPECT_TRUE(clip.lock()->hasListener(engine::PointerEvent::Click, GetParam().handler));
    click(clip);
    // The opener refuses the address: with nothing configured it is not an absolute one.
    EXPECT_EQ(asked(w.fakes.urlOpener.refusedRequests()),
              (Asked{{std::string("dabbleton") + kHost, ""}}));
    EXPECT_TRUE(w.fakes.urlOpener.opened().empty());
}

TEST_P(HotelSingleLink, OpensTheConfiguredAddressWithAnEmptyWindowName) {
    ASSERT_TRUE(w.game);
    w.game->linkSettings.prefix = "https://portal.example/more?g=";
    w.game->linkSettings.middle = "&from=";
    ClipRef clip = show(kAddress);
    click(clip);
    // The second click has to bring a second, equal request.
    click(clip);  // the clip stays usable
    const std::string address =
        std::string("https://portal.example/more?g=dabbleton&from=") + kHost;
    EXPECT_EQ(asked(w.fakes.urlOpener.opened()), (Asked{{address, ""}, {address, ""}}));
    EXPECT_TRUE(w.fakes.urlOpener.refusedRequests().empty());
}

// No address can be built here, so the opener is not even asked. That differs from empty settings,
// where it is asked and refuses; hence both lists are checked.
TEST_P(HotelSingleLink, OpensNothingWhenThePackageAddressHasNoScheme) {
    ASSERT_TRUE(w.game);
    w.game->linkSettings.prefix = "https://portal.example/";
    ClipRef clip = show("games/111.pack");
    click(clip);
    EXPECT_TRUE(w.fakes.urlOpener.opened().empty());
    EXPECT_TRUE(w.fakes.urlOpener.refusedRequests().empty()) << "nothing was asked";
}

// The suffix becomes part of the test's name, so the names in the table have to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Clips, HotelSingleLink, ::testing::ValuesIn(kSingleLinks),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the link strip ----------------------------------------------------------------------------

struct StripWorld {
    HotelWorld w;
    ClipRef strip;
    // The lock is released on return, so the pointer is good only as long as the clip lives. The
    // tests ask again each time instead of keeping it.
    LinkStrip* behaviour() const {
        auto s = strip.lock();
        return s ? s->behaviourAs<LinkStrip>() : nullptr;
    }
    // The level choice page with the strip at the start of its entrance.
    void showStrip(const std::string& address) {
        w.root->context()->address = address;
        w.toStartPage();
        w.click("playbut");
        strip = w.find("linkStrip");
    }
    // Lets the strip play until it shows `frame` (or 200 ticks have gone).
    void playTo(int frame) {
        // The limit of 200 ticks keeps a strip that stops early from hanging the test. The
        // entrance itself needs 106 ticks, from frame 1 to 107.
        for (int i = 0; i < 200 && strip.currentFrame() < frame; ++i) w.stage.advanceTicks(1);
    }
    // Gives buttons `from` to 6 the addresses https://b<n>.example/.
    void configureButtons(int from) {
        // Starting from 2 leaves button 1 with its empty entry.
        for (int n = from; n <= 6; ++n) {
            w.game->linkSettings.strip[static_cast<size_t>(n)] =
                "https://b" + std::to_string(n) + ".example/";
        }
    }
    // The child is looked up for each click, so this also works after the strip has been found
    // anew.
    bool clickButton(int n) { return w.driver.clickOn(strip.child("button" + std::to_string(n))); }
};

TEST(HotelLinkStrip, WiresItsButtonsOnlyOnItsLastFrame) {
    StripWorld s;
    ASSERT_TRUE(s.w.game);
    s.showStrip(kAddress);
    ASSERT_TRUE(s.strip);
    ASSERT_TRUE(s.behaviour());
    EXPECT_EQ(s.strip.currentFrame(), 1);
    EXPECT_TRUE(s.strip.isPlaying()) << "it plays its entrance by itself";
    // Entered while the entrance is already running, and still found in the links at frame 107, so
    // the strip reads the table no earlier than this.
    s.w.game->linkSettings.strip[2] = "https://two.example/";
    s.playTo(106);
    ASSERT_EQ(s.strip.currentFrame(), 106);
    EXPECT_FALSE(s.behaviour()->wired);
    for (int n = 1; n <= 6; ++n) {
        ClipRef b = s.strip.child("button" + std::to_string(n));
        ASSERT_TRUE(b) << n;
        EXPECT_FALSE(b.lock()->hasListener(engine::PointerEvent::Click, "buttonClick")) << n;
        EXPECT_FALSE(b.buttonMode()) << n;
    }
    // The click does land on the button, as the true result shows; nothing opens because no
    // handler is attached yet.
    ASSERT_TRUE(s.clickButton(2));
    EXPECT_TRUE(s.w.fakes.urlOpener.opened().empty()) << "not wired before frame 107";
    EXPECT_TRUE(s.w.fakes.urlOpener.refusedRequests().empty());

    s.w.stage.advanceTicks(1);
    EXPECT_EQ(s.strip.currentFrame(), 107);
    EXPECT_FALSE(s.strip.isPlaying());
    EXPECT_TRUE(s.behaviour()->wired);
    EXPECT_EQ(s.behaviour()->links, s.w.game->linkSettings.strip);
    for (int n = 1; n <= 6; ++n) {
        ClipRef b = s.strip.child("button" + std::to_string(n));
        EXPECT_TRUE(b.lock()->hasListener(engine::PointerEvent::Click, "buttonClick")) << n;
        EXPECT_TRUE(b.buttonMode()) << n;
    }
    // Thirty more ticks would show a strip that starts its entrance over.
    s.w.stage.advanceTicks(30);
    EXPECT_EQ(s.strip.currentFrame(), 107) << "it stays on its last frame";
    ASSERT_TRUE(s.clickButton(2));
    // Exactly one request: the click on frame 106 was not kept for later.
    EXPECT_EQ(asked(s.w.fakes.urlOpener.opened()), (Asked{{"https://two.example/", "_blank"}}));
}

TEST(HotelLinkStrip, PlaysItsEntranceAgainEachTimeItIsShown) {
    StripWorld s;
    ASSERT_TRUE(s.w.game);
    s.showStrip(kAddress);
    s.playTo(107);
    ASSERT_TRUE(s.behaviour() && s.behaviour()->wired);
    s.w.click("icon01");
    ASSERT_EQ(s.w.root->currentLabel(), "level1");
    // The route back to the choice page leads through the level, so it is played to its end. No
    // picture hook is given, so nothing is rendered on the way.
    Level1Player{s.w}.wholeLevel();
    s.w.click("finalMc.nextBut");
    ASSERT_EQ(s.w.root->currentLabel(), "selectpage");
    // Has to be found again after the page was left, since the old reference belongs to the
    // earlier showing.
    s.strip = s.w.find("linkStrip");
    ASSERT_TRUE(s.behaviour());
    EXPECT_EQ(s.strip.currentFrame(), 1);
    EXPECT_TRUE(s.strip.isPlaying());
    // The wiring does not carry over from the first showing; it comes again with frame 107.
    EXPECT_FALSE(s.behaviour()->wired);
    s.playTo(107);
    EXPECT_TRUE(s.behaviour()->wired);
}

TEST(HotelLinkStrip, FirstButtonAddsTheQueryAndTheOthersNothing) {
    StripWorld s;
    ASSERT_TRUE(s.w.game);
    s.configureButtons(2);
    s.showStrip(kAddress);
    s.playTo(107);
    // Clicked in rising order, which is the order the two lists are compared in.
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(s.clickButton(n)) << n;
    // With its entry empty, button 1 is left with a text that starts at "?" and has no scheme, so
    // it lands among the refused requests.
    const std::string query = std::string("?type=game&campaign=dabbleton&source=") + kHost;
    EXPECT_EQ(asked(s.w.fakes.urlOpener.refusedRequests()), (Asked{{query, "_blank"}}))
        << "button 1 with its entry empty asks for the query alone";
    EXPECT_EQ(asked(s.w.fakes.urlOpener.opened()), (Asked{{"https://b2.example/", "_blank"},
                                                          {"https://b3.example/", "_blank"},
                                                          {"https://b4.example/", "_blank"},
                                                          {"https://b5.example/", "_blank"},
                                                          {"https://b6.example/", "_blank"}}));
}

TEST(HotelLinkStrip, FirstButtonOpensItsEntryWithTheQuery) {
    StripWorld s;
    ASSERT_TRUE(s.w.game);
    // The query is put straight behind the entry, so "go" is followed by "?type=game".
    s.w.game->linkSettings.strip[1] = "https://b1.example/go";
    s.showStrip(kAddress);
    s.playTo(107);
    ASSERT_TRUE(s.clickButton(1));
    EXPECT_EQ(
        asked(s.w.fakes.urlOpener.opened()),
        (Asked{{std::string("https://b1.example/go?type=game&campaign=dabbleton&source=") + kHost,
                "_blank"}}));
}

TEST(HotelLinkStrip, OpensNothingWhenThePackageAddressHasNoScheme) {
    StripWorld s;
    ASSERT_TRUE(s.w.game);
    // All six have an address here, so the empty lists below come from the package address and not
    // from missing entries.
    s.configureButtons(1);
    s.showStrip("games/111.pack");
    s.playTo(107);
    ASSERT_TRUE(s.behaviour() && s.behaviour()->wired);
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(s.clickButton(n)) << n;
    EXPECT_TRUE(s.w.fakes.urlOpener.opened().empty());
    EXPECT_TRUE(s.w.fakes.urlOpener.refusedRequests().empty());
}

// ---- the package -------------------------------------------------------------------------------

TEST(HotelLinkPackage, HoldsTheLinkClips) {
    HotelWorld w;
    ASSERT_TRUE(w.game);
    engine::PackageExpectations expect(*w.root->context()->library);
    // The number is the root's frame on which the clip has to be found: 3 for the start page, 4
    // for the choice page and 7 for the end page.
    expect.symbol(w.root->symbolId())
        .child(3, "moregames1", "Symbol64_77")
        .child(3, "portalLogo", "PortalLogoButton")
        .child(4, "linkStrip", "animatiebutoane_17")
        .child(7, "endLogo", "LOGOEND_186");
    expect.classNamed("LOGOEND_186")
        .classNamed("Symbol64_77")
        .classNamed("PortalLogoButton")
        .classNamed("animatiebutoane_17");
    auto& strip = expect.symbol("animatiebutoane_17").frames(LinkStrip::kLastFrame);
    // The buttons are expected on the last frame, because that is where the strip wires them by
    // these names.
    for (int n = 1; n <= 6; ++n) strip.child(LinkStrip::kLastFrame, "button" + std::to_string(n));
    EXPECT_EQ(expect.mismatches(), std::vector<std::string>{});
}

}  // namespace
}  // namespace hotel::test
