/*
 * Checks how a path for saving is chosen: by a fake that replays queued answers, by helpers that
 * make file names usable and unique, and by the desktop dialog, which runs zenity and otherwise
 * falls back to a pictures folder. The desktop dialog can be asked directly through askSavePath,
 * or through ask, whose answer arrives by callback during poll. Small shell scripts play the parts
 * of zenity and xdg-user-dir, and a temporary folder plays the home folder, so no desktop is
 * needed and the user's own files stay out of it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/desktop_save_dialog.h"
#include "test_support.h"

namespace engine {
namespace {

TEST(FakeSaveDialogTest, AnswersInOrderThenCancels) {
    FakeSaveDialog dialog;
    dialog.addAnswer("/tmp/one.jpg");
    // A queued nullopt is a cancel. The third question below finds the queue empty and gets the
    // same answer, yet its name is still recorded.
    dialog.addAnswer(std::nullopt);
    EXPECT_EQ(dialog.askSavePath("A.jpg"), std::filesystem::path("/tmp/one.jpg"));
    EXPECT_EQ(dialog.askSavePath("B.jpg"), std::nullopt);
    EXPECT_EQ(dialog.askSavePath("C.jpg"), std::nullopt);
    EXPECT_EQ(dialog.askedNames(), (std::vector<std::string>{"A.jpg", "B.jpg", "C.jpg"}));
}

TEST(SaveFileNameTest, KeepsOnlyAPlainFileName) {
    // Everything up to the last slash is dropped. Where that leaves nothing, or only "..", the
    // name becomes "picture".
    const std::pair<const char*, const char*> cases[] = {
        {"Picture.jpg", "Picture.jpg"},
        {"../../etc/Picture.jpg", "Picture.jpg"},
        {"/abs/x.jpg", "x.jpg"},
        {"", "picture"},
        {"..", "picture"},
        {"folder/", "picture"},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(safeFileName(given), expected) << given;
    }
}

TEST(SaveFileNameTest, MakesTheNameUniqueInsteadOfOverwriting) {
    test::TempFolder folder;
    // The helper only picks a name and creates nothing, so the test has to write each file before
    // the next call moves on. Counting starts at 2, and the number goes before the extension.
    EXPECT_EQ(uniqueFilePath(folder.path(), "Picture.jpg"), folder / "Picture.jpg");
    test::writeText(folder / "Picture.jpg", "1");
    EXPECT_EQ(uniqueFilePath(folder.path(), "Picture.jpg"), folder / "Picture (2).jpg");
    test::writeText(folder / "Picture (2).jpg", "2");
    EXPECT_EQ(uniqueFilePath(folder.path(), "Picture.jpg"), folder / "Picture (3).jpg");
    // A folder of that name counts as taken too, and without an extension the number goes at the
    // end.
    std::filesystem::create_directory(folder / "noext");
    EXPECT_EQ(uniqueFilePath(folder.path(), "noext"), folder / "noext (2)");
}

class DesktopSaveDialogTest : public testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directory(home / "Pictures"); }

    DesktopSaveDialogOptions options(const std::string& zenity, const std::string& display) {
        DesktopSaveDialogOptions o;
        o.zenity = zenity;
        // Names a program that does not exist, so by default no configured folder is found and
        // Pictures under home is used.
        o.xdgUserDir = (home / "no-xdg-user-dir").string();
        o.display = display;
        o.home = home.path();
        return o;
    }

    // GoogleTest builds a new fixture for each test, so scripts and saved files never carry over.
    test::TempFolder home;
};

TEST_F(DesktopSaveDialogTest, WithoutADisplayItFallsBackToThePicturesFolder) {
    // Nobody confirms an overwrite in the fallback, so an existing file must push the new one to
    // "Picture (2).jpg".
    test::writeText(home / "Pictures" / "Picture.jpg", "an earlier save");
    DesktopSaveDialog dialog(options((home / "zenity").string(), ""));
    testing::internal::CaptureStderr();
    const auto path = dialog.askSavePath("Picture.jpg");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(path, home / "Pictures" / "Picture (2).jpg");
    // The user did not choose this place, so stderr has to tell where the picture goes.
    EXPECT_NE(err.find("Picture (2).jpg"), std::string::npos) << err;
}

TEST_F(DesktopSaveDialogTest, WithoutZenityItFallsBack) {
    std::filesystem::remove(home / "Pictures");
    // The display is set here, which leaves the missing program as the reason to fall back.
    DesktopSaveDialog dialog(options((home / "not-installed").string(), ":0"));
    testing::internal::CaptureStderr();
    const auto path = dialog.askSavePath("Picture.jpg");
    testing::internal::GetCapturedStderr();
    // With neither a configured folder nor ~/Pictures, ~/Pictures is made.
    EXPECT_EQ(path, home / "Pictures" / "Picture.jpg");
    EXPECT_TRUE(std::filesystem::is_directory(home / "Pictures"));
}

TEST_F(DesktopSaveDialogTest, AnUnconfiguredXdgAnswerMeansPicturesInTheHomeFolder) {
    // Without a configuration xdg-user-dir answers with the home folder itself.
    const auto xdg = home.writeScript("xdg-user-dir", "echo \"" + home.path().string() + "\"\n");
    struct Case {
        const char* label;
        bool picturesExists;
    };
    for (const Case c : {Case{"~/Pictures exists", true}, Case{"neither exists", false}}) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(home / "Pictures");
        if (c.picturesExists) std::filesystem::create_directory(home / "Pictures");
        // picturesFolder creates the folder as well as naming it: in the second case it is absent
        // before this call and must exist after it.
        EXPECT_EQ(picturesFolder(xdg.string(), home.path()), home / "Pictures");
        EXPECT_TRUE(std::filesystem::is_directory(home / "Pictures"));
    }
}

TEST_F(DesktopSaveDialogTest, TheDialogRunsBesideTheCallerAndAnswersFromPoll) {
    const auto go = home / "go";
    // The script stays open until the file "go" appears, so the test decides when the user
    // "answers" and does not depend on timing.
    const auto zenity = home.writeScript(
        "zenity", "while [ ! -e '" + go.string() + "' ]; do sleep 0.02; done\necho /chosen.jpg\n");
    DesktopSaveDialog dialog(options(zenity.string(), ":0"));
    std::vector<SaveDialog::Path> answers;
    const auto answer = [&answers](SaveDialog::Path p) { answers.push_back(std::move(p)); };
    ASSERT_TRUE(dialog.ask("Picture.jpg", answer));
    EXPECT_TRUE(dialog.waiting());
    EXPECT_FALSE(dialog.ask("Other.jpg", answer)) << "a second ask while open does nothing";
    // Polling while the script still runs must neither block nor deliver an answer.
    for (int i = 0; i < 5; ++i) dialog.poll();
    EXPECT_TRUE(answers.empty());

    test::writeText(go, "");
    // Waits at most 500 x 10 ms, about 5 seconds, and stops as soon as the answer is in.
    for (int i = 0; i < 500 && dialog.waiting(); ++i) {
        dialog.poll();
        ::usleep(10000);
    }
    EXPECT_FALSE(dialog.waiting());
    // Exactly one answer: the refused second ask must not add its own.
    EXPECT_EQ(answers, (std::vector<SaveDialog::Path>{std::filesystem::path("/chosen.jpg")}));
}

TEST_F(DesktopSaveDialogTest, ADialogStillOpenAtTheEndIsClosed) {
    // exec turns the shell itself into sleep, so ending the started process leaves no sleeping
    // child behind.
    const auto zenity = home.writeScript("zenity", "exec sleep 600\n");
    bool answered = false;
    {
        // The dialog goes out of scope with the script still running. Its destructor must not sit
        // out the 600 seconds, nor call back with an answer.
        DesktopSaveDialog dialog(options(zenity.string(), ":0"));
        ASSERT_TRUE(dialog.ask("Picture.jpg", [&answered](SaveDialog::Path) { answered = true; }));
    }
    EXPECT_FALSE(answered);
}

TEST_F(DesktopSaveDialogTest, TheXdgPicturesFolderIsPreferred) {
    std::filesystem::create_directory(home / "Bilder");
    auto o = options("", "");
    o.xdgUserDir =
        home.writeScript("xdg-user-dir", "echo \"" + (home / "Bilder").string() + "\"\n").string();
    DesktopSaveDialog dialog(o);
    testing::internal::CaptureStderr();
    const auto path = dialog.askSavePath("Picture.jpg");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(path, home / "Bilder" / "Picture.jpg");
}

TEST_F(DesktopSaveDialogTest, ZenityIsGivenEachArgumentWhole) {
    const auto args = home / "args";
    // The script writes one line per argument, so a name split at its space would show up as two
    // lines. The arguments are written before the answer is printed and are therefore complete
    // when askSavePath returns.
    const auto zenity =
        home.writeScript("zenity", "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                       args.string() + "'; done\necho /chosen/by/user.jpg\n");
    DesktopSaveDialog dialog(options(zenity.string(), ":0"));
    EXPECT_EQ(dialog.askSavePath("My Picture.jpg"), std::filesystem::path("/chosen/by/user.jpg"));
    EXPECT_EQ(test::readText(args),
              "--file-selection\n--save\n--confirm-overwrite\n--title=Save\n--filename=" +
                  (home / "Pictures" / "My Picture.jpg").string() + "\n");
}

TEST_F(DesktopSaveDialogTest, ACancelInZenityIsACancel) {
    // Status 1 with nothing on stderr is the user's own choice, so there is no fallback to the
    // pictures folder.
    const auto zenity = home.writeScript("zenity", "exit 1\n");
    DesktopSaveDialog dialog(options(zenity.string(), ":0"));
    EXPECT_EQ(dialog.askSavePath("Picture.jpg"), std::nullopt);
}

TEST_F(DesktopSaveDialogTest, ZenityWithoutADisplayFallsBack) {
    // The exit status is 1, just as for a cancel; only the message on stderr tells the two apart.
    // Taken for a cancel, the picture would not be saved at all.
    const auto zenity =
        home.writeScript("zenity", "echo 'Gtk-WARNING: cannot open display: :9' >&2\nexit 1\n");
    DesktopSaveDialog dialog(options(zenity.string(), ":9"));
    testing::internal::CaptureStderr();
    const auto path = dialog.askSavePath("Picture.jpg");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(path, home / "Pictures" / "Picture.jpg");
}

}  // namespace
}  // namespace engine
