// The package check: each fault it must find, named with its file, line and what is wrong; a
// sound package passes; every fault is reported, not only the first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "package_fixture.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Twelve lines that pass the check; each case adds lines from line 13 on, inside "main".
const std::string kHead =
    "package fix\n"
    "game fixture\n"
    "root main\n"
    "sound beep beep.wav\n"
    "symbol ball frames=2\n"
    "  label 2 bounce\n"
    "  layer\n"
    "    1 art dot.svg#b\n"
    "symbol main frames=10\n"
    "  label 1 start\n"
    "  layer\n"
    "    1-10 instance ball name=ball\n";

TEST(Checker, TheFixtureAndTheSamplePass) {
    test::SourceFixture source;
    // Both go-to targets resolve: start is a label of main itself, while bounce is a label of
    // ball, reached through the child named ball that stands on frames 1 to 10 and so exists on
    // frame 2.
    source.manifest(kHead + "  action 10 gotoAndStop start\n  action 2 gotoAndPlay bounce ball\n");
    EXPECT_THAT(test::faultLines(source.check().faults), IsEmpty());
    // The sample is checked from its source folder here, so the check has to accept a folder as
    // well as a packed file.
    const CheckedPackage sample = checkPackageAt(test::sampleSource());
    EXPECT_THAT(test::faultLines(sample.faults), IsEmpty());
    EXPECT_EQ(sample.manifest.info.name, "sample");
}

// One broken manifest and the fault it must give. The added lines continue the symbol main until a
// symbol statement among them opens another.
struct FaultCase {
    const char* what;
    const char* lines;  // added after the head
    const char* fault;  // the fault as reported, without the folder: "file:line: message"
};

TEST(Checker, FindsEachFaultAtItsPlace) {
    const FaultCase cases[] = {
        {"missing art file", "  layer\n    1 art nothere.svg#x\n",
         "manifest.txt:14: missing art file \"art/nothere.svg\""},
        {"missing art element", "  layer\n    1 art dot.svg#zzz\n",
         "manifest.txt:14: art file \"art/dot.svg\" has no element \"zzz\""},
        {"child name used twice on a frame", "  layer\n    3 instance ball name=ball\n",
         "manifest.txt:14: instance name \"ball\" is used twice on frame 3 of symbol \"main\" "
         "(also at manifest.txt:12)"},
        {"label beyond the last frame", "  label 11 late\n",
         "manifest.txt:13: label \"late\" on frame 11 is beyond the last frame (10) of symbol "
         "\"main\""},
        {"keyframe beyond the last frame", "  layer\n    12 art dot.svg#a\n",
         "manifest.txt:14: a keyframe on frame 12 is beyond the last frame (10)"},
        {"action beyond the last frame", "  action 11 stop\n",
         "manifest.txt:13: an action on frame 11 is beyond the last frame (10)"},
        {"go-to an unknown label of itself", "  action 2 gotoAndStop nowhere\n",
         "manifest.txt:13: unknown label \"nowhere\" in symbol \"main\" (the target \"self\")"},
        {"go-to an unknown label of a child", "  action 2 gotoAndPlay jump ball\n",
         "manifest.txt:13: unknown label \"jump\" in symbol \"ball\" (the target \"self.ball\")"},
        {"go-to an unknown label of the root", "  action 2 gotoAndStop nope root\n",
         "manifest.txt:13: unknown label \"nope\" in symbol \"main\" (the target \"root\")"},
        {"go-to an unknown scene", "  action 2 gotoAndStop intro:1\n",
         "manifest.txt:13: unknown scene \"intro\" in symbol \"main\""},
        {"go-to an unknown label of a parent",
         "symbol ball2\n  action 1 gotoAndStop x parent\n"
         "symbol holder\n  layer\n    1 instance ball2\n",
         "manifest.txt:14: unknown label \"x\" in symbol \"holder\" (the target \"parent\")"},
        {"child path that does not exist", "  action 2 stop ball.wheel\n",
         "manifest.txt:13: the target \"self.ball.wheel\" does not exist: no child \"wheel\" in "
         "symbol \"ball\""},
        {"child missing on the action's frame", "  action 2 hide lamp\n",
         "manifest.txt:13: the target \"self.lamp\" does not exist: no child \"lamp\" in symbol "
         "\"main\" on frame 2"},
        {"root path that does not exist", "  action 2 show root.menu\n",
         "manifest.txt:13: the target \"root.menu\" does not exist"},
        {"unknown symbol", "  layer\n    1 instance ghost\n",
         "manifest.txt:14: unknown symbol \"ghost\""},
        {"label named twice", "  label 4 start\n",
         "manifest.txt:13: label \"start\" is named twice in symbol \"main\" (first at "
         "manifest.txt:10)"},
        {"two keyframes on one frame", "  layer top\n    2 art dot.svg#a\n    2 art dot.svg#b\n",
         "manifest.txt:15: frame 2 of layer \"top\" of symbol \"main\" has two keyframes"},
        {"symbol inside itself", "  layer\n    1 instance main\n",
         "manifest.txt:14: symbol \"main\" contains itself (main > main)"},
        {"symbol defined twice", "symbol ball\n",
         "manifest.txt:13: symbol \"ball\" is defined twice"},
        {"missing sound file", "sound boom boom.wav\n",
         "manifest.txt:13: missing sound file \"sounds/boom.wav\""},
        {"sound named twice", "sound beep beep.wav\n",
         "manifest.txt:13: sound \"beep\" is named twice"},
        {"manifest that does not parse", "  frobnicate 3\n",
         "manifest.txt:13: unknown statement \"frobnicate\""},
        {"metadata given twice", "root other\n", "manifest.txt:13: \"root\" is given twice"},
    };
    for (const FaultCase& c : cases) {
        // Each case gets its own fixture, so the files and faults of one cannot show up in the
        // next.
        test::SourceFixture source;
        source.manifest(kHead + c.lines);
        const std::vector<std::string> faults = test::faultLines(source.check().faults);
        ASSERT_FALSE(faults.empty()) << c.what;
        // Compares only the first fault, and only its beginning, since one mistake may bring
        // further faults with it. When adding a case, make sure the fault it is about is the first
        // one reported; on failure the whole list is printed.
        EXPECT_THAT(faults.front(), ::testing::StartsWith(c.fault)) << c.what << "\n"
                                                                    << test::joined(faults);
    }
}

TEST(Checker, FaultsOfFilesNameTheFile) {
    // A file placed in the folder next to a valid manifest, with the beginning of the fault it
    // must give. The text for art that does not parse ends after the file name, leaving the rest
    // of the message open.
    struct FileCase {
        const char* what;
        const char* file;
        const char* content;
        const char* fault;
    };
    const FileCase cases[] = {
        {"sound that does not decode", "sounds/bad.wav", "RIFFxxxxWAVEjunkjunk",
         "sounds/bad.wav: the sound does not decode"},
        {"art that does not parse", "art/broken.svg", "<svg><g>", "art/broken.svg: "},
        {"file of no kind in art/", "art/notes.png", "png", "art/notes.png: art/ holds SVG files"},
    };
    for (const FileCase& c : cases) {
        test::SourceFixture source;
        // The head does not mention the files added below, so the check has to look at every file
        // of the folder and not just at those the manifest refers to.
        source.manifest(kHead);
        source.file(c.file, c.content);
        const std::vector<std::string> faults = test::faultLines(source.check().faults);
        // Exactly one fault: the bad file must be reported once and must not make the sound head
        // look faulty. The assert also guards the access to faults[0].
        ASSERT_EQ(faults.size(), 1u) << c.what << "\n" << test::joined(faults);
        EXPECT_THAT(faults[0], ::testing::StartsWith(c.fault)) << c.what;
    }
}

TEST(Checker, EveryFaultIsReportedWithTheFolderBeforeIt) {
    test::SourceFixture source;
    source.manifest(kHead +
                    "  label 11 late\n  action 2 gotoAndStop nowhere\n  layer\n"
                    "    1 art gone.svg\n  bogus\n");
    const CheckedPackage checked = source.check();
    std::vector<std::string> printed;
    // Formatting with the origin puts the checked folder in front of the file name, a part that
    // the faults compared in the other tests do not show.
    for (const Fault& f : checked.faults) printed.push_back(f.format(checked.origin));
    ASSERT_EQ(printed.size(), 4u) << test::joined(printed);
    const std::string folder = source.path().string();
    EXPECT_THAT(printed,
                ::testing::UnorderedElementsAre(
                    ::testing::StartsWith(folder + "/manifest.txt:13: label \"late\""),
                    ::testing::StartsWith(folder + "/manifest.txt:14: unknown label"),
                    ::testing::StartsWith(folder + "/manifest.txt:16: missing art file"),
                    ::testing::StartsWith(folder + "/manifest.txt:17: unknown statement")));
}

TEST(Checker, MissingMetadataAndNoManifest) {
    test::SourceFixture source;
    source.manifest("symbol main\n");
    // Something that is missing has no line, so these faults name the file alone. All three are
    // reported together, in a fixed order, and not one per run.
    EXPECT_THAT(
        test::faultLines(source.check().faults),
        ::testing::ElementsAre("manifest.txt: the manifest names no package (package <name>)",
                               "manifest.txt: the manifest names no game module (game <name>)",
                               "manifest.txt: the manifest names no root symbol (root <symbol>)"));
    source.manifest("package a\ngame g\nroot nope\n");
    EXPECT_THAT(test::faultLines(source.check().faults),
                ::testing::ElementsAre("manifest.txt:3: unknown symbol \"nope\" as the root"));
    // A folder in which no manifest was ever written differs from a folder that does not exist:
    // the first is told that manifest.txt is lacking, the second gives "no such file".
    test::SourceFixture empty;
    EXPECT_THAT(test::faultLines(empty.check().faults),
                ::testing::ElementsAre("manifest.txt: the package has no manifest.txt"));
    EXPECT_THAT(test::faultLines(checkPackageAt("/nonexistent/package/folder").faults),
                ::testing::ElementsAre(HasSubstr("no such file")));
}

TEST(Checker, ThePackageMustCarryItsFilesName) {
    test::SourceFixture source;
    source.manifest(kHead);
    CheckOptions options;
    options.expectedName = "111";
    EXPECT_THAT(test::faultLines(source.check(options).faults),
                ::testing::ElementsAre("manifest.txt:1: the package is named \"fix\" but its file "
                                       "is named \"111.pack\""));
}

TEST(Checker, AskTheArtStoreForEveryReference) {
    // The check knows art only through the ArtStore interface.
    test::SourceFixture source;
    source.manifest(kHead + "  layer\n    1 art dot.svg#a\n    2 art dot.svg#c\n");
    CheckOptions options;
    // Replaces the store that the check would use with a table of two elements, so the answer
    // depends on this table and not on the contents of an SVG file.
    options.makeArtStore = [] {
        return std::make_unique<test::TableArtStore>(std::map<std::string, Rect>{
            {"dot.svg#a", {0, 0, 10, 10}}, {"dot.svg#b", {10, 0, 10, 10}}});
    };
    EXPECT_THAT(
        test::faultLines(source.check(options).faults),
        ::testing::ElementsAre("manifest.txt:15: art file \"art/dot.svg\" has no element \"c\""));
}

}  // namespace
}  // namespace engine
