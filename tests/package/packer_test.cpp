// The packer command: builds and checks, prints every fault as "<file>:<line>: <what>", and
// never leaves a half-written or faulty package file behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/process.h"
#include "package_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The arguments follow TT_PACKER, which takes the place of argv[0]. A run that gives no result
// fails the test with the error text but does not end it: the caller then gets a
// default-constructed ProcessResult, so it can read the fields without a check of its own.
ProcessResult packer(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {TT_PACKER};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string error;
    auto result = runProcess(argv, &error);
    EXPECT_TRUE(result) << error;
    return result.value_or(ProcessResult{});
}

// Splits at newlines for comparing printed faults one by one. "a\nb\n" gives {"a", "b"}: a newline
// at the end adds no empty entry, while a blank line in the middle stays as an empty string. Empty
// text gives an empty list.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        // Without a further newline nl is npos, and the huge length that results is cut by substr
        // to the rest of the text.
        out.push_back(text.substr(start, nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

const char* kGood =
    "package tiny\ngame tiny\nroot main\nsound beep beep.wav\n"
    "symbol main frames=5\n  label 1 start\n  layer\n    1-5 art dot.svg#a x=0..100\n"
    "  action 5 gotoAndPlay start\n";

TEST(Packer, BuildsAPackageThatChecksAndLoads) {
    test::SourceFixture source;
    source.manifest(kGood);
    test::TempFolder out;
    const auto pack = out / "tiny.pack";
    const ProcessResult built = packer({"build", source.path().string(), pack.string()});
    EXPECT_EQ(built.exitCode, 0) << built.err;
    EXPECT_THAT(built.out, HasSubstr("packed " + pack.string()));
    // The whole folder listing is compared, so a leftover under another name would fail too.
    EXPECT_EQ(out.entries(), std::vector<std::string>{"tiny.pack"});  // no temporary left
    const ProcessResult checked = packer({"check", pack.string()});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_EQ(packer({"check", test::samplePack().string()}).exitCode, 0);
    EXPECT_EQ(packer({"check", test::sampleSource().string()}).exitCode, 0);
}

TEST(Packer, PrintsEveryFaultAndWritesNothing) {
    test::SourceFixture source;
    source.manifest(std::string(kGood) + "  label 9 late\n  action 2 gotoAndStop nowhere\n");
    test::TempFolder out;
    const auto pack = out / "tiny.pack";
    const ProcessResult built = packer({"build", source.path().string(), pack.string()});
    EXPECT_EQ(built.exitCode, 1);
    const std::string at = source.path().string() + "/manifest.txt:";
    // ElementsAre wants exactly these two lines in this order. It shows that checking goes on
    // after the first fault and that nothing else is printed to the error output.
    EXPECT_THAT(lines(built.err),
                ElementsAre(at + "10: label \"late\" on frame 9 is beyond the last frame (5) of "
                                 "symbol \"main\"",
                            at + "11: unknown label \"nowhere\" in symbol \"main\" (the target "
                                 "\"self\")"));
    EXPECT_TRUE(out.entries().empty());
}

TEST(Packer, AFailedBuildLeavesTheEarlierPackage) {
    test::SourceFixture source;
    source.manifest(kGood);
    test::TempFolder out;
    const auto pack = out / "tiny.pack";
    // An assertion, since the comparison below means nothing unless a first package exists.
    ASSERT_EQ(packer({"build", source.path().string(), pack.string()}).exitCode, 0);
    const auto before = test::readBytes(pack);
    source.file("art/dot.svg", "<svg");  // art that no longer parses
    const ProcessResult again = packer({"build", source.path().string(), pack.string()});
    EXPECT_EQ(again.exitCode, 1);
    // A fault in art is reported by file alone, so the message follows the path directly, with no
    // line number between.
    EXPECT_THAT(again.err, StartsWith(source.path().string() + "/art/dot.svg: "));
    EXPECT_EQ(test::readBytes(pack), before);
    // The equal bytes show that the old package is untouched; this listing shows that the failed
    // attempt left nothing beside it.
    EXPECT_EQ(out.entries(), std::vector<std::string>{"tiny.pack"});
}

TEST(Packer, TakesSoundsFromAFolderOfTheirOwn) {
    test::SourceFixture source;
    source.manifest(std::string(kGood) + "sound made made.wav\n");
    test::TempFolder made;  // sounds the build made
    const std::vector<uint8_t> wav = test::makeWav(8000, 1, 200);
    test::writeText(made / "made.wav", std::string(wav.begin(), wav.end()));
    test::TempFolder out;
    const auto pack = out / "tiny.pack";
    // The same source is first built without the extra folder. Its failure proves that made.wav
    // can come from nowhere else, so the success below is due to --sounds.
    const ProcessResult missing = packer({"build", source.path().string(), pack.string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr("missing sound file \"sounds/made.wav\""));
    const ProcessResult built =
        packer({"build", source.path().string(), pack.string(), "--sounds", made.path().string()});
    EXPECT_EQ(built.exitCode, 0) << built.err;
    // Reading the package back shows that the two folders were merged: beep.wav comes from the
    // source, made.wav from the extra folder.
    const PackageFiles files = readPackageFile(pack);
    EXPECT_EQ(files.sounds.count("made.wav"), 1u);
    EXPECT_EQ(files.sounds.count("beep.wav"), 1u);
    // A sound in both places is a fault.
    test::writeText(made / "beep.wav", std::string(wav.begin(), wav.end()));
    // The check command takes --sounds as well, so the clash is found without building anything.
    const ProcessResult twice =
        packer({"check", source.path().string(), "--sounds", made.path().string()});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_THAT(twice.err, HasSubstr("sounds/beep.wav: is given twice (in the source and in "));
}

TEST(Packer, ChecksABrokenPackageFileAndBadUsage) {
    test::TempFolder out;
    const auto pack = out / "broken.pack";
    // The text opens with the signature of a ZIP file entry, so a look at the first four bytes
    // would take it for an archive; the fault lies in what follows.
    test::writeText(pack, "PK\x03\x04 not really");
    const ProcessResult checked = packer({"check", pack.string()});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_THAT(checked.err, StartsWith(pack.string() + ": the archive is truncated or corrupt"));
    // Exit code 2 stands for a wrong command line, here a build without its output path and a call
    // without arguments. Faults in the input give 1.
    EXPECT_EQ(packer({"build", "only-one"}).exitCode, 2);
    EXPECT_EQ(packer({}).exitCode, 2);
    test::SourceFixture source;
    source.manifest(kGood);
    const ProcessResult wrongName =
        packer({"build", source.path().string(), (out / "other.pack").string()});
    EXPECT_EQ(wrongName.exitCode, 1);
    EXPECT_THAT(wrongName.err, HasSubstr("manifest.txt:1: the package is named \"tiny\" but its "
                                         "file is named \"other.pack\""));
}

}  // namespace
}  // namespace engine
