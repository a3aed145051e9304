/*
 * Checks that writeFileAtomically either puts the whole content under the wanted name or changes
 * nothing and gives a reason. Each test works in a TempFolder of its own and lists that folder
 * afterwards, so a temporary file left behind fails it just as wrong content does.
 */
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "test_support.h"

namespace engine {
namespace {

const std::vector<uint8_t> kBytes = {'p', 'i', 'c', 't', 'u', 'r', 'e'};

TEST(AtomicFileTest, WritesANewFileWhole) {
    test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(writeFileAtomically(folder / "a.jpg", kBytes, &error)) << error;
    EXPECT_EQ(test::readBytes(folder / "a.jpg"), kBytes);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"a.jpg"});
    // The whole mode is compared, so a file that kept the 0600 that mkstemp gives would fail.
    const auto perms = std::filesystem::status(folder / "a.jpg").permissions();
    EXPECT_EQ(perms, static_cast<std::filesystem::perms>(0644));
}

TEST(AtomicFileTest, ReplacesAnExistingFile) {
    test::TempFolder folder;
    // The old text has 27 bytes and the new content 7. Writing over it without cutting the file
    // would leave 20 old bytes at the end.
    test::writeText(folder / "a.jpg", "an older and longer content");
    ASSERT_TRUE(writeFileAtomically(folder / "a.jpg", kBytes));
    EXPECT_EQ(test::readBytes(folder / "a.jpg"), kBytes);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"a.jpg"});
}

TEST(AtomicFileTest, FailuresLeaveNothingBehindAndSayWhy) {
    test::TempFolder folder;
    test::writeText(folder / "plain", "a regular file");
    std::filesystem::create_directories(folder / "taken" / "inside");
    struct Case {
        const char* label;
        std::filesystem::path path;
    };
    // The last path ends in a separator and so has an empty file name.
    const Case cases[] = {
        {"parent is a regular file", folder / "plain" / "a.jpg"},
        {"missing folder", folder / "missing" / "a.jpg"},
        {"path is a folder", folder / "taken"},
        {"no file name", folder.path() / ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(writeFileAtomically(c.path, kBytes, &error));
        EXPECT_FALSE(error.empty());
        // Checked after every case, since the cases share one folder and a leftover would spoil
        // the next.
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"plain", "taken"}));
        EXPECT_EQ(folder.entries(folder / "taken"), std::vector<std::string>{"inside"});
        EXPECT_EQ(test::readText(folder / "plain"), "a regular file");
    }
}

TEST(AtomicFileTest, AReadOnlyFolderIsNotWritten) {
    test::TempFolder folder;
    const auto locked = folder / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, static_cast<std::filesystem::perms>(0555));
    // Root may write whatever the mode bits say, so the test asks for the actual right instead of
    // relying on 0555.
    if (::access(locked.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user can write into read-only folders";
    }
    std::string error;
    EXPECT_FALSE(writeFileAtomically(locked / "a.jpg", kBytes, &error));
    EXPECT_NE(error.find("a.jpg"), std::string::npos) << error;
    EXPECT_TRUE(folder.entries(locked).empty());
}

}  // namespace
}  // namespace engine
