/*
 * Encodes a picture in memory, then asks for a path and writes the bytes there from the dialog's
 * callback. The callback may run after savePictureFile has returned, so it owns all it uses. The
 * outcome reaches `done` in every case but a refused ask.
 */
#include "engine/platform/save_picture.h"

#include <iostream>
#include <memory>

#include "engine/platform/atomic_file.h"
#include "engine/platform/jpeg.h"

namespace engine {

bool savePictureFile(const Bitmap& picture, const std::string& suggestedName, SaveDialog& dialog,
                     SavePictureDone done) {
    // Checked before encoding, so a refused call costs nothing and does not reach `done`.
    if (dialog.waiting()) return false;
    const auto report = [done](const SavePictureResult& result) {
        if (done) done(result);
    };
    SavePictureResult result;
    std::string error;
    // Encode before asking, so that a picture that cannot be saved does not ask the user.
    auto jpeg = encodeJpeg(picture, kPictureJpegQuality, &error);
    if (!jpeg) {
        result.status = SavePictureResult::Status::failed;
        result.error = error;
        std::cerr << "Could not save " << suggestedName << ": " << error << "\n";
        report(result);
        // True because the request was dealt with: `done` already has the failure.
        return true;
    }
    // Shared because std::function needs a copyable callable; copies of the callback then share
    // one buffer.
    auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*jpeg));
    return dialog.ask(suggestedName, [bytes, report](SaveDialog::Path path) {
        SavePictureResult result;
        if (!path) {
            report(result);  // cancelled
            return;
        }
        result.path = *path;
        std::string error;
        if (!writeFileAtomically(*path, *bytes, &error)) {
            result.status = SavePictureResult::Status::failed;
            result.error = error;
            std::cerr << "Could not save the picture: " << error << "\n";
        } else {
            result.status = SavePictureResult::Status::saved;
        }
        report(result);
    });
}

}  // namespace engine
