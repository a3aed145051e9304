/*
 * Makes a clip act as a link: arriving at frame 1 wires its click to open(), which asks the game's
 * callback for the address at that moment, so nothing is looked up before the click.
 */
#include "games/common/link_clip.h"

namespace games {

LinkClip::LinkClip(const engine::GameEnv& env, engine::Clip& clip, std::string handlerName,
                   AddressOf address, std::string windowName)
    : env_(env),
      self_(clip.weak_from_this()),
      handlerName_(std::move(handlerName)),
      address_(std::move(address)),
      windowName_(std::move(windowName)) {}

void LinkClip::arrived(engine::Clip& clip, int frame) {
    if (frame != 1) return;
    clip.setButtonMode(true);
    clip.setChildrenPressable(false);
    clip.on(engine::PointerEvent::Click, handlerName_,
            [this](const engine::PointerInfo&) { open(); });
}

void LinkClip::open() const {
    // The locked pointer keeps the clip alive while the callback reads it; a clip that is gone or
    // an unset callback ends the call quietly.
    auto self = self_.lock();
    if (!self || !address_) return;
    if (const auto address = address_(*self)) env_.services.urlOpener.open(*address, windowName_);
}

}  // namespace games
