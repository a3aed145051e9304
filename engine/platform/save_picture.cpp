/*
 * Turns the picture into JPEG bytes in memory, asks the dialog for a path and writes the file
 * last, so a step runs only when the one before it worked. The result starts out as cancelled, and
 * the other outcomes set their own status.
 */
#include "engine/platform/save_picture.h"

#include <iostream>

#include "engine/platform/atomic_file.h"
#include "engine/platform/jpeg.h"

namespace engine {

SavePictureResult savePictureFile(const Bitmap& picture, const std::string& suggestedName,
                                  SaveDialog& dialog) {
    SavePictureResult result;
    std::string error;
    // Encode before asking, so that a picture that cannot be saved does not ask the user.
    const auto jpeg = encodeJpeg(picture, kPictureJpegQuality, &error);
    if (!jpeg) {
        result.status = SavePictureResult::Status::failed;
        result.error = error;
        std::cerr << "Could not save " << suggestedName << ": " << error << "\n";
        return result;
    }
    const auto path = dialog.askSavePath(suggestedName);
    if (!path) return result;  // cancelled
    // Set before the write, so that a failed write can still tell the caller which path was
    // chosen.
    result.path = *path;
    if (!writeFileAtomically(*path, *jpeg, &error)) {
        result.status = SavePictureResult::Status::failed;
        result.error = error;
        std::cerr << "Could not save the picture: " << error << "\n";
        return result;
    }
    result.status = SavePictureResult::Status::saved;
    return result;
}

}  // namespace engine
