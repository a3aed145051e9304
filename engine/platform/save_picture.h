#pragma once
// Saving a picture as a JPEG file chosen by the user.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/clip/bitmap.h"
#include "engine/platform/save_dialog.h"

namespace engine {

struct SavePictureResult {
    enum class Status { saved, cancelled, failed };
    Status status = Status::cancelled;
    std::filesystem::path path;  // where it was saved (saved), or meant to go (failed, if asked)
    std::string error;           // what went wrong (failed)

    bool saved() const { return status == Status::saved; }
};

// Encodes the picture as JPEG at quality 100, asks the dialog for a path under the suggested
// name and, once it answers, writes the file whole or not at all and tells `done`. A cancel
// writes nothing. A failure (an empty picture, an encoder or write error) writes nothing either
// and is reported on stderr. The answer may come at once or from a later SaveDialog::poll();
// while the dialog is open with an earlier ask nothing is done and false is returned.
using SavePictureDone = std::function<void(const SavePictureResult&)>;
bool savePictureFile(const Bitmap& picture, const std::string& suggestedName, SaveDialog& dialog,
                     SavePictureDone done = {});

}  // namespace engine
