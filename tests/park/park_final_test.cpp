// The park's final page on its real package: saving the picture's own area, printing it over as
// many pages as it needs, and the two link clips with the address that they build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "engine/platform/jpeg.h"
#include "games/common/more_games.h"
#include "tests/park/park_world.h"

namespace park::test {
namespace {

using engine::ClipRef;

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ParkSave : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(w.game);
        w.show("finalPage");
        w.stage.advanceMs(1100);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::vector<uint8_t> save(const std::string& name) {
        w.fakes.saveDialog.addAnswer(dir / name);
        w.click("saveBut");
        return readFile(dir / name);
    }

    ParkWorld w;
    // One folder per test, so that tests run side by side do not share it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (std::string("park-save-") + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ParkSave, IsTheOwnAreaOfThePictureWhateverItsPlaceAndScale) {
    ASSERT_TRUE(w.driver.moveOver(w.find("saveBut")));
    w.fakes.mixer.clearLog();
    const auto plain = save("a.jpg");
    EXPECT_EQ(w.played(), (std::vector<std::string>{"btn"})) << "save plays the hover sound";
    EXPECT_EQ(w.fakes.saveDialog.askedNames(), (std::vector<std::string>{"Sprocklin.jpg"}));
    auto picture = engine::decodeJpeg(plain);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 800);
    EXPECT_EQ(picture->height, 480);
    ClipRef bgMc = w.find("bgMc");
    bgMc.setX(120);
    bgMc.setY(-40);
    bgMc.setScaleX(0.5);
    bgMc.setScaleY(0.7);
    const auto moved = save("b.jpg");
    EXPECT_EQ(moved, plain) << "the same pixels";
}

TEST_F(ParkSave, ACancelledDialogWritesNothing) {
    w.click("saveBut");  // no answer queued: the user cancels
    EXPECT_EQ(w.fakes.saveDialog.askedNames().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

struct PrintCase {
    const char* name;
    double pageW, pageH;
    std::vector<engine::PrintArea> areas;
};

class ParkPrint : public ::testing::TestWithParam<PrintCase> {};

TEST_P(ParkPrint, FitsTheWidthAndSpreadsTheHeightOverPages) {
    const PrintCase& c = GetParam();
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.fakes.printJobs.setup().pageWidth = c.pageW;
    w.fakes.printJobs.setup().pageHeight = c.pageH;
    w.show("finalPage");
    w.stage.advanceMs(1100);
    ClipRef bgMc = w.find("bgMc");
    ASSERT_TRUE(w.click("printBut"));
    ASSERT_EQ(w.fakes.printJobs.jobCount(), 1u);
    const auto& job = w.fakes.printJobs.job(0);
    EXPECT_TRUE(job.sent);
    ASSERT_EQ(job.pages.size(), c.areas.size());
    for (size_t i = 0; i < c.areas.size(); ++i) {
        EXPECT_NEAR(job.pages[i].area.x, c.areas[i].x, 1e-9) << i;
        EXPECT_NEAR(job.pages[i].area.y, c.areas[i].y, 1e-9) << i;
        EXPECT_NEAR(job.pages[i].area.width, c.areas[i].width, 1e-9) << i;
        EXPECT_NEAR(job.pages[i].area.height, c.areas[i].height, 1e-9) << i;
    }
    EXPECT_EQ(bgMc.scaleX(), 1) << "the picture's size is restored";
    EXPECT_EQ(bgMc.scaleY(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ParkPrint,
    ::testing::Values(
        // Wider than the page: fitted to its width (scale 0.72), 345.6 high, one page.
        PrintCase{"wider", 576, 756, {{0, 0, 800, 1050}}},
        // Narrower than the page: its own scale; 480 high over 200-high pages is three.
        PrintCase{
            "narrower", 1000, 200, {{0, 0, 1000, 200}, {0, 200, 1000, 200}, {0, 400, 1000, 200}}},
        // Fitted to the width (scale 0.5), 240 high over 100-high pages is three.
        PrintCase{"tall", 400, 100, {{0, 0, 800, 200}, {0, 200, 800, 200}, {0, 400, 800, 200}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParkPrint, AJobThatDoesNotStartLeavesThePictureUntouched) {
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.fakes.printJobs.setup().starts = false;
    w.show("finalPage");
    w.stage.advanceMs(1100);
    w.click("printBut");
    ASSERT_EQ(w.fakes.printJobs.jobCount(), 1u);
    EXPECT_TRUE(w.fakes.printJobs.job(0).pages.empty());
    EXPECT_FALSE(w.fakes.printJobs.job(0).sent);
    EXPECT_EQ(w.find("bgMc").scaleX(), 1);
}

// ---- the links -------------------------------------------------------------------------------

struct HostCase {
    const char* address;
    std::optional<std::string> host;
};

TEST(ParkLinkHost, IsTheTextAfterTheSchemeUpToTheNextSlash) {
    const HostCase cases[] = {
        {"https://games.example.org/park/113.pack", "games.example.org"},
        {"https://games.example.org", "games.example.org"},  // no further "/": all of it
        {"http://games.example.org:8080/a", "games.example.org:8080"},
        {"file:///home/kid/app/games/113.pack", ""},
        {"a://b://c/d", "b"},
        {"games/113.pack", std::nullopt},
        {"", std::nullopt},
    };
    for (const HostCase& c : cases) EXPECT_EQ(games::getHost1(c.address), c.host) << c.address;
}

struct LinkCase {
    const char* name;
    const char* screen;
    const char* clip;
};

class ParkLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ParkLinks, OpenTheAddressBuiltFromTheSettingsTheGameNameAndTheHost) {
    const LinkCase& c = GetParam();
    ParkWorld w;
    ASSERT_TRUE(w.game);
    w.show(c.screen);
    w.stage.advanceMs(1100);
    ClipRef link = w.find(c.clip);
    EXPECT_TRUE(link.buttonMode()) << "a hand pointer";
    // Empty settings: the opener is asked for "sprocklin" + host, which is no web address.
    w.root->context()->address = "https://games.example.org/park/113.pack";
    ASSERT_TRUE(w.driver.clickOn(link));
    EXPECT_TRUE(w.fakes.urlOpener.opened().empty());
    ASSERT_EQ(w.fakes.urlOpener.refusedRequests().size(), 1u);
    EXPECT_EQ(w.fakes.urlOpener.refusedRequests()[0].address, "sprocklingames.example.org");
    w.fakes.urlOpener.clear();
    // Configured parts: prefix + name + middle + host, in a window without a name.
    w.game->linkSettings = {"https://portal.example/more?game=", "&from="};
    w.driver.clickOn(link);
    using Request = engine::FakeUrlOpener::Request;
    EXPECT_EQ(w.fakes.urlOpener.opened(),
              (std::vector<Request>{
                  {"https://portal.example/more?game=sprocklin&from=games.example.org", "", ""}}));
    w.fakes.urlOpener.clear();
    // A package address without "://" opens nothing and asks nothing.
    w.root->context()->address = "games/113.pack";
    w.driver.clickOn(link);
    EXPECT_TRUE(w.fakes.urlOpener.opened().empty());
    EXPECT_TRUE(w.fakes.urlOpener.refusedRequests().empty());
    EXPECT_EQ(w.screen(), c.screen);
}

INSTANTIATE_TEST_SUITE_P(Clips, ParkLinks,
                         ::testing::Values(LinkCase{"moreGames", "startPage", "moregames"},
                                           LinkCase{"portalLogo", "finalPage", "portalLogo"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace park::test
