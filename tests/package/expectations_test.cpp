// Holding a package against what its code names.
#include "engine/package/expectations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/package/package_loader.h"
#include "package_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// If the sample fails to load, an empty library takes its place, so the tests end in failed
// expectations instead of a null dereference.
std::shared_ptr<const Library> sampleLibrary() {
    const auto p = test::loadSample();
    return p ? p->library : std::make_shared<Library>();
}

TEST(Expectations, TheSampleMeetsWhatItsCodeNames) {
    const auto library = sampleLibrary();
    PackageExpectations expect(*library);
    expect.symbol("main")
        .frames(310)
        .className("SampleRoot")
        .labels({"loading", "ready"})
        .label("ready", 301)
        .child(1, "bar", "fill")
        .child(305, "playBtn", "play_button");
    expect.symbol("fill").frames(300).labels({"empty", "full"});
    // No frame action calls "other", yet it is no mismatch: the check runs from the methods called
    // to those registered, not back.
    expect.classNamed("PlayButton").registeredMethods({"startGame", "other"});
    expect.registeredChannels({});
    EXPECT_THAT(expect.mismatches(), IsEmpty());
    EXPECT_EQ(calledMethods(*library), std::set<std::string>{"startGame"});
    EXPECT_THAT(stoppedChannels(*library), IsEmpty());
}

// Every call on "main" is wrong in one way, and each gives one sentence. Labels are checked one
// way only: "go" is reported as absent, while the sample's own "loading" and "ready" are not
// reported as extra. ElementsAre fixes the order too, so the absent "ghost" must come first
// although it is asked for after "main".
TEST(Expectations, EachMismatchIsOneSentence) {
    const auto library = sampleLibrary();
    PackageExpectations expect(*library);
    expect.symbol("main")
        .frames(300)
        .className("Root")
        .labels({"go"})
        .label("ready", 300)
        .child(1, "playBtn")
        .child(305, "playBtn", "fill");
    expect.symbol("ghost");
    // The empty set registers nothing, which turns the sample's call to "startGame" into the last
    // mismatch.
    expect.classNamed("Nope").registeredMethods({});
    EXPECT_THAT(
        expect.mismatches(),
        ElementsAre("the package has no symbol \"ghost\"",
                    "symbol \"main\": expected 300 frames, it has 310",
                    "symbol \"main\": expected the class \"Root\", it has \"SampleRoot\"",
                    "symbol \"main\": no label \"go\"",
                    "symbol \"main\": label \"ready\" is on frame 301, expected on frame 300",
                    "symbol \"main\": no child \"playBtn\" on frame 1",
                    "symbol \"main\": the child \"playBtn\" on frame 305 is not an instance of "
                    "\"fill\"",
                    "no symbol carries the class \"Nope\"",
                    "a frame action calls the method \"startGame\", which the game root does not "
                    "register"));
}

}  // namespace
}  // namespace engine
