/*
 * Runs writeFileAtomically against real temporary folders and checks the result as well as what is
 * on disk afterwards. A success must give exactly the wanted bytes, and a failure must return
 * false, fill in the error text and leave the existing entries alone. Whole folder listings are
 * compared in many places, because a forgotten temporary file would show up there as an extra
 * name. The later tests vary what already sits at or beside the target: a fifo, a symbolic link, a
 * file with its own mode, old temporaries.
 */
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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
    // The whole mode is compared, so a new file left at an owner-only 0600 would fail here.
    const auto perms = std::filesystem::status(folder / "a.jpg").permissions();
    EXPECT_EQ(perms, static_cast<std::filesystem::perms>(0644));
}

TEST(AtomicFileTest, ReplacesAnExistingFile) {
    test::TempFolder folder;
    // 27 characters against the 7 of kBytes: overwriting in place without truncating would leave a
    // 20-byte tail, which the byte comparison would catch.
    test::writeText(folder / "a.jpg", "an older and longer content");
    ASSERT_TRUE(writeFileAtomically(folder / "a.jpg", kBytes));
    EXPECT_EQ(test::readBytes(folder / "a.jpg"), kBytes);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"a.jpg"});
}

TEST(AtomicFileTest, FailuresLeaveNothingBehindAndSayWhy) {
    test::TempFolder folder;
    test::writeText(folder / "plain", "a regular file");
    // The folder has an entry of its own, so the loop can see that its content survived.
    std::filesystem::create_directories(folder / "taken" / "inside");
    struct Case {
        const char* label;
        std::filesystem::path path;
    };
    // Appending "" to a path adds just a separator, so the last case has an empty filename(). The
    // cases share one folder, and a leftover from one would fail the next ones too.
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
    // Root, for one, is not held back by the 0555 mode, and then there is no refusal to observe.
    if (::access(locked.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user can write into read-only folders";
    }
    std::string error;
    EXPECT_FALSE(writeFileAtomically(locked / "a.jpg", kBytes, &error));
    EXPECT_NE(error.find("a.jpg"), std::string::npos) << error;
    EXPECT_TRUE(folder.entries(locked).empty());
}

TEST(AtomicFileTest, ASpecialFileIsRefusedAndLeftAsItIs) {
    test::TempFolder folder;
    const auto fifo = folder / "pipe.jpg";
    // rename() would replace a fifo with a regular file, and opening one for writing can block
    // until a reader comes, so the refusal has to rest on the file type.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ::symlink(fifo.c_str(), (folder / "link.jpg").c_str());
    for (const auto& path : {fifo, folder / "link.jpg"}) {
        SCOPED_TRACE(path.string());
        std::string error;
        EXPECT_FALSE(writeFileAtomically(path, kBytes, &error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        // For the link, the message must contain link.jpg, the name the caller passed, although
        // the pipe behind it is the reason.
        EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
        EXPECT_TRUE(std::filesystem::is_fifo(fifo));
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"link.jpg", "pipe.jpg"}));
    }
}

TEST(AtomicFileTest, ALinkStaysAndTheFileItPointsAtIsReplaced) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder / "real");
    test::writeText(folder / "real" / "a.jpg", "old");
    // The link text is relative, so it resolves against the folder holding the link, not the
    // working directory.
    std::filesystem::create_symlink("real/a.jpg", folder / "a.jpg");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(folder / "a.jpg", kBytes, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "a.jpg"));
    EXPECT_EQ(test::readBytes(folder / "real" / "a.jpg"), kBytes);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"a.jpg", "real"}));
    EXPECT_EQ(folder.entries(folder / "real"), std::vector<std::string>{"a.jpg"});
}

TEST(AtomicFileTest, AReplacedFileKeepsItsPermissions) {
    // None of these modes is 0644, the mode a new file gets, so a replacement that lost the old
    // mode cannot pass.
    for (const int mode : {0600, 0640, 0755}) {
        SCOPED_TRACE(mode);
        test::TempFolder folder;
        test::writeText(folder / "a.jpg", "old");
        std::filesystem::permissions(folder / "a.jpg", static_cast<std::filesystem::perms>(mode));
        ASSERT_TRUE(writeFileAtomically(folder / "a.jpg", kBytes));
        EXPECT_EQ(test::readBytes(folder / "a.jpg"), kBytes);
        EXPECT_EQ(std::filesystem::status(folder / "a.jpg").permissions(),
                  static_cast<std::filesystem::perms>(mode));
    }
}

TEST(AtomicFileTest, StaleTemporariesOfOursAreRemoved) {
    test::TempFolder folder;
    // A minute beyond the limit, so the file counts as stale whichever way an exact tie would be
    // decided.
    const auto old = std::filesystem::file_time_type::clock::now() - kStaleTemporaryAge -
                     std::chrono::minutes(1);
    struct Case {
        const char* name;
        bool old;
        bool kept;
    };
    // A file goes only if it is old and named as a dot, the target's name, a dot and six
    // characters. Each kept row breaks one of these conditions.
    const Case cases[] = {
        {".a.jpg.Ab12Cd", true, false},   // an earlier crash's
        {".a.jpg.Xy34Zw", false, true},   // perhaps a write in progress
        {".b.jpg.Ab12Cd", true, true},    // another file's
        {".a.jpg.toolong1", true, true},  // not a name of ours
        {"a.jpg.Ab12Cd", true, true},     // not hidden
    };
    for (const Case& c : cases) {
        test::writeText(folder / c.name, "partial");
        if (c.old) std::filesystem::last_write_time(folder / c.name, old);
    }
    ASSERT_TRUE(writeFileAtomically(folder / "a.jpg", kBytes));
    for (const Case& c : cases) {
        EXPECT_EQ(std::filesystem::exists(folder / c.name), c.kept) << c.name;
    }
    EXPECT_EQ(test::readBytes(folder / "a.jpg"), kBytes);
}

}  // namespace
}  // namespace engine
