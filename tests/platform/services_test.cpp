/*
 * Builds the fakes around a clock held by the test, uses five services through the bundle, and
 * then checks that each call left its trace in the fake behind it.
 */
#include "engine/platform/services.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// What a game does through the bundle reaches the fakes behind it.
TEST(FakeServicesTest, TheBundleReachesEachFake) {
    int64_t now = 0;
    // The clock captures now by reference, so the later change to 40 is the time the mixer logs.
    FakeServices fakes([&now] { return now; });
    const Services services = fakes.services();

    now = 40;
    services.mixer.play(Sound::placeholder("clicksound", 100), 1, 1.0);
    fakes.saveDialog.addAnswer(std::nullopt);
    EXPECT_EQ(services.saveDialog.askSavePath("Picture.jpg"), std::nullopt);
    auto job = services.printJobs.createJob();
    EXPECT_TRUE(job->start());
    services.urlOpener.open("https://games.example.org/", "_blank");
    services.app.quit();

    ASSERT_EQ(fakes.mixer.log().size(), 1u);
    EXPECT_EQ(fakes.mixer.log()[0].timeMs, 40);
    EXPECT_EQ(fakes.saveDialog.askedNames(), std::vector<std::string>{"Picture.jpg"});
    EXPECT_EQ(fakes.printJobs.jobCount(), 1u);
    EXPECT_EQ(fakes.urlOpener.opened().size(), 1u);
    EXPECT_TRUE(fakes.app.quitRequested());
}

}  // namespace
}  // namespace engine
