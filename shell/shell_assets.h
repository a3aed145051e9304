#pragma once
// Where the launcher's pictures and game packages come from. Both load in the background and
// answer on the app's thread, through the callbacks.
#include <functional>
#include <memory>
#include <string>

#include "engine/clip/bitmap.h"
#include "engine/clip/clip.h"

namespace shell {

class ShellAssets {
  public:
    using PictureDone = std::function<void(std::shared_ptr<const engine::Bitmap>)>;
    using GameDone = std::function<void(engine::ClipPtr)>;
    using Failed = std::function<void(const std::string&)>;

    virtual ~ShellAssets() = default;
    // A picture of the app's files, by its address ("image_main/111.png").
    virtual void loadPicture(const std::string& address, PictureDone done, Failed failed) = 0;
    // The game package of a package name: its game root, made and bound to its game module,
    // not yet on the stage.
    virtual void loadGame(const std::string& packageName, GameDone done, Failed failed) = 0;
};

}  // namespace shell
