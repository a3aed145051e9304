#include "engine/platform/save_picture.h"

#include <gtest/gtest.h>

#include "engine/platform/jpeg.h"
#include "test_support.h"

namespace engine {
namespace {

using Status = SavePictureResult::Status;

class SavePictureTest : public testing::Test {
  protected:
    test::TempFolder folder;
    FakeSaveDialog dialog;
    Bitmap picture{800, 480, 0xff2080c0u};

    // Saves with the dialog answering at once and returns what `done` was told.
    SavePictureResult saveNow(const Bitmap& bitmap, const std::string& name) {
        std::optional<SavePictureResult> told;
        EXPECT_TRUE(savePictureFile(bitmap, name, dialog,
                                    [&told](const SavePictureResult& r) { told = r; }));
        EXPECT_TRUE(told.has_value());
        return told.value_or(SavePictureResult{});
    }
};

TEST_F(SavePictureTest, SavesAJpegWhereTheDialogSays) {
    dialog.addAnswer(folder / "Picture.jpg");
    const SavePictureResult result = saveNow(picture, "Picture.jpg");
    ASSERT_EQ(result.status, Status::saved) << result.error;
    EXPECT_EQ(result.path, folder / "Picture.jpg");
    EXPECT_EQ(dialog.askedNames(), std::vector<std::string>{"Picture.jpg"});
    const auto decoded = decodeJpeg(test::readBytes(folder / "Picture.jpg"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 800);
    EXPECT_EQ(decoded->height, 480);
}

TEST_F(SavePictureTest, ACancelWritesNothing) {
    dialog.addAnswer(std::nullopt);
    const SavePictureResult result = saveNow(picture, "Picture.jpg");
    EXPECT_EQ(result.status, Status::cancelled);
    EXPECT_EQ(dialog.askedNames().size(), 1u);
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(SavePictureTest, AFailedWriteIsReportedAndLeavesNoFile) {
    test::writeText(folder / "plain", "x");
    dialog.addAnswer(folder / "plain" / "Picture.jpg");
    testing::internal::CaptureStderr();
    const SavePictureResult result = saveNow(picture, "Picture.jpg");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.status, Status::failed);
    EXPECT_FALSE(result.error.empty());
    EXPECT_NE(err.find("Could not save"), std::string::npos) << err;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"plain"});
}

TEST_F(SavePictureTest, AnEmptyPictureFailsWithoutAsking) {
    testing::internal::CaptureStderr();
    const SavePictureResult result = saveNow(Bitmap(), "Picture.jpg");
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(result.status, Status::failed);
    EXPECT_TRUE(dialog.askedNames().empty());
}

TEST_F(SavePictureTest, TheAnswerOfAnOpenDialogIsSavedWhenItComes) {
    dialog.hold(true);
    dialog.addAnswer(folder / "Picture.jpg");
    std::vector<SavePictureResult> told;
    const auto done = [&told](const SavePictureResult& r) { told.push_back(r); };
    EXPECT_TRUE(savePictureFile(picture, "Picture.jpg", dialog, done));
    EXPECT_TRUE(dialog.waiting());
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(folder.entries().empty());

    // A second save while the dialog is open does nothing.
    EXPECT_FALSE(savePictureFile(picture, "Other.jpg", dialog, done));
    EXPECT_EQ(dialog.askedNames(), std::vector<std::string>{});

    dialog.release();
    EXPECT_FALSE(dialog.waiting());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].status, Status::saved) << told[0].error;
    EXPECT_EQ(dialog.askedNames(), std::vector<std::string>{"Picture.jpg"});
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Picture.jpg"});
}

}  // namespace
}  // namespace engine
