/*
 * Follows a picture from bitmap through the save dialog to a JPEG file, with a fake dialog
 * supplying the path and a temporary folder receiving the file. Where the dialog is expected to be
 * asked, its answer is scripted before the call. Afterwards the result's status is compared with
 * the files in the folder or the names the dialog was asked for.
 */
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
};

TEST_F(SavePictureTest, SavesAJpegWhereTheDialogSays) {
    dialog.addAnswer(folder / "Picture.jpg");
    const SavePictureResult result = savePictureFile(picture, "Picture.jpg", dialog);
    ASSERT_EQ(result.status, Status::saved) << result.error;
    EXPECT_EQ(result.path, folder / "Picture.jpg");
    EXPECT_EQ(dialog.askedNames(), std::vector<std::string>{"Picture.jpg"});
    // JPEG is lossy, so the decoded picture is compared by size and not by pixel values.
    const auto decoded = decodeJpeg(test::readBytes(folder / "Picture.jpg"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 800);
    EXPECT_EQ(decoded->height, 480);
}

TEST_F(SavePictureTest, ACancelWritesNothing) {
    dialog.addAnswer(std::nullopt);
    const SavePictureResult result = savePictureFile(picture, "Picture.jpg", dialog);
    EXPECT_EQ(result.status, Status::cancelled);
    EXPECT_EQ(dialog.askedNames().size(), 1u);
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(SavePictureTest, AFailedWriteIsReportedAndLeavesNoFile) {
    test::writeText(folder / "plain", "x");
    // "plain" is a regular file, so nothing can be written beneath it.
    dialog.addAnswer(folder / "plain" / "Picture.jpg");
    testing::internal::CaptureStderr();
    const SavePictureResult result = savePictureFile(picture, "Picture.jpg", dialog);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.status, Status::failed);
    EXPECT_FALSE(result.error.empty());
    EXPECT_NE(err.find("Could not save"), std::string::npos) << err;
    // Only the file the test made itself is left, so no partial picture remains.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"plain"});
}

TEST_F(SavePictureTest, AnEmptyPictureFailsWithoutAsking) {
    testing::internal::CaptureStderr();
    const SavePictureResult result = savePictureFile(Bitmap(), "Picture.jpg", dialog);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(result.status, Status::failed);
    // The empty bitmap is caught before the dialog opens, so the user is not asked for a name that
    // would be of no use.
    EXPECT_TRUE(dialog.askedNames().empty());
}

}  // namespace
}  // namespace engine
