// Package files: written whole and the same every time, read back as written, and refused with
// a clear fault when truncated, damaged or holding files that are not a package's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include "engine/package/package_files.h"
#include "package_fixture.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Packs name and content pairs into a zip in memory by calling libzip directly, so a test can
// include entry names that do not belong in a package. Entries keep the order in which they are
// given. The results of the calls are not examined, so pass plain, valid input.
std::vector<uint8_t> zipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    // The open archive owns the source and zip_close releases it. This extra reference keeps the
    // buffer alive so that the finished bytes can be read afterwards; zip_source_free below gives
    // it back.
    zip_source_keep(buffer);
    for (const auto& [name, content] : entries) {
        // The last argument, 0, leaves the memory with the caller: libzip reads it during
        // zip_close, so entries must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);
        zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    }
    // The archive is written into the buffer here, so its size can be asked for only after this
    // call.
    zip_close(z);
    zip_source_open(buffer);
    zip_stat_t st;
    zip_source_stat(buffer, &st);
    std::vector<uint8_t> out(st.size);
    zip_source_read(buffer, out.data(), out.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&ze);
    return out;
}

TEST(Archive, WrittenFilesReadBackAsTheyWere) {
    const PackageFiles source = readSourceFolder(test::sampleSource());
    ASSERT_THAT(test::faultLines(source.faults), IsEmpty());
    std::string error;
    auto bytes = writeArchive("package sample\n", source, &error);
    ASSERT_TRUE(bytes) << error;
    const PackageFiles back = readArchive(*bytes, "sample.pack");
    EXPECT_THAT(test::faultLines(back.faults), IsEmpty());
    // The manifest text is the one handed to writeArchive, not the one in the source folder; art
    // and sounds do come from the folder.
    EXPECT_EQ(back.text(kManifestFile), "package sample\n");
    EXPECT_EQ(back.texts.size(), 1u);  // includes are folded into the one manifest
    EXPECT_EQ(back.art, source.art);
    EXPECT_EQ(back.sounds, source.sounds);
    // The same package gives the same bytes.
    EXPECT_EQ(writeArchive("package sample\n", source, &error), bytes);
}

TEST(Archive, TheBuiltSamplePasses) {
    const CheckedPackage checked = checkPackageAt(test::samplePack());
    EXPECT_THAT(test::faultLines(checked.faults), IsEmpty());
    EXPECT_EQ(checked.manifest.info.root, "main");
}

TEST(Archive, TruncatedArchivesAreRefused) {
    const std::vector<uint8_t> whole = test::readBytes(test::samplePack());
    // Keeps the sizes below meaningful: on a shorter file, size() - 30 could wrap around, being
    // unsigned, and keeping 10 bytes might not cut anything.
    ASSERT_GT(whole.size(), 100u);
    // From nothing at all to a single missing byte. A zip has its directory and end record at the
    // end of the file, so the smallest cuts damage the part a reader needs first.
    for (size_t keep :
         {size_t{0}, size_t{10}, whole.size() / 2, whole.size() - 30, whole.size() - 1}) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(keep));
        const PackageFiles files = readArchive(cut, "sample.pack");
        ASSERT_FALSE(files.faults.empty()) << keep;
        // The fault carries the archive's name because no entry can be blamed yet. The match stops
        // at the bracket, leaving the reason inside it open.
        EXPECT_THAT(files.faults[0].format(files.origin),
                    ::testing::StartsWith("sample.pack: the archive is truncated or corrupt ("))
            << keep;
    }
}

TEST(Archive, DamagedEntryIsRefusedByName) {
    std::vector<uint8_t> bytes = test::readBytes(test::samplePack());
    // The manifest is the first entry: a 30-byte header and its name, then its packed data.
    const size_t data = 30 + std::string(kManifestFile).size();
    // Changes packed data only. With a 12-character name the data starts at byte 42, and bytes 46
    // to 81 are altered; the header, the name and the directory stay whole, so the archive still
    // opens and the fault falls on the entry.
    for (size_t i = data + 4; i < data + 40; ++i) bytes[i] ^= 0x5a;
    const PackageFiles files = readArchive(bytes, "sample.pack");
    EXPECT_THAT(test::faultLines(files.faults),
                ::testing::Contains(
                    ::testing::StartsWith("manifest.txt: is truncated or corrupt in the archive")));
}

TEST(Archive, EntriesThatAreNotAPackagesAreRefused) {
    // One good entry and four that are refused for different reasons: a path leading out of the
    // package, a wrong type in art/, a wrong type in sounds/ and a folder that packages do not
    // have.
    const auto bytes = zipOf({{"manifest.txt", "package x\n"},
                              {"../evil.txt", "x"},
                              {"art/pic.png", "x"},
                              {"sounds/a.mp3", "x"},
                              {"notes/readme.md", "x"}});
    const PackageFiles files = readArchive(bytes, "x.pack");
    // ElementsAre asks for exactly these faults in this order, which is the order of the entries;
    // manifest.txt adds none.
    EXPECT_THAT(test::faultLines(files.faults),
                ::testing::ElementsAre(
                    "../evil.txt: not a file of a package (manifest .txt files, art/*.svg, "
                    "sounds/*.wav|*.ogg)",
                    "art/pic.png: art/ holds SVG files (.svg) with plain names",
                    "sounds/a.mp3: sounds/ holds .wav and .ogg files with plain names",
                    ::testing::StartsWith("notes/readme.md: not a file of a package")));
    EXPECT_EQ(files.art.size() + files.sounds.size(), 0u);
}

TEST(Archive, AnArchiveWithoutAManifestIsRefused) {
    const PackageFiles files = readArchive(zipOf({{"art/a.svg", "<svg/>"}}), "x.pack");
    EXPECT_THAT(test::faultLines(files.faults),
                ::testing::ElementsAre("manifest.txt: the package has no manifest.txt"));
    // A file that cannot be found is reported through the same fault list as bad content, so
    // callers have one place to look.
    const PackageFiles missing = readPackageFile("/nonexistent/x.pack");
    EXPECT_THAT(test::faultLines(missing.faults),
                ::testing::ElementsAre(HasSubstr("no such file")));
}

}  // namespace
}  // namespace engine
