#pragma once
// A link clip: on its frame 1 it turns its hand pointer on and sends its clicks, under its
// handler name, to open(), which hands the address that the game gives for the clip to the
// platform's web opener (which opens only absolute http/https addresses). No address: nothing
// opens.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/clip/clip.h"
#include "engine/host/game_env.h"

namespace games {

class LinkClip : public engine::Behaviour {
  public:
    using AddressOf = std::function<std::optional<std::string>(const engine::Clip&)>;

    LinkClip(const engine::GameEnv& env, engine::Clip& clip, std::string handlerName,
             AddressOf address, std::string windowName = {});
    void arrived(engine::Clip& clip, int frame) override;
    void open() const;
    const std::string& handlerName() const { return handlerName_; }

  private:
    engine::GameEnv env_;
    std::weak_ptr<engine::Clip> self_;
    std::string handlerName_;
    AddressOf address_;
    std::string windowName_;
};

}  // namespace games
