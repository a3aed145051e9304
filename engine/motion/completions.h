#pragma once
// Completion callbacks of a motion system's step, run after all values of the step are set.
#include <functional>
#include <memory>
#include <vector>

#include "engine/clip/clip.h"

namespace engine {

// Each callback runs once, in the order queued, unless its clip is gone or it was cancelled
// before its turn (by a callback before it that unloads the game, for instance). Callbacks may
// start, replace, kill or drop motion freely.
class CompletionQueue {
  public:
    void push(std::weak_ptr<Clip> clip, std::function<void()> fn);
    // Cancels the queued callbacks whose clip is gone or satisfies `match`.
    void cancelIf(const std::function<bool(const Clip&)>& match);
    void run();
    bool empty() const { return entries_.empty(); }

  private:
    struct Entry {
        std::weak_ptr<Clip> clip;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
