#include "engine/motion/completions.h"

namespace engine {

void CompletionQueue::push(std::weak_ptr<Clip> clip, std::function<void()> fn) {
    if (fn) entries_.push_back({std::move(clip), std::move(fn), false});
}

void CompletionQueue::cancelIf(const std::function<bool(const Clip&)>& match) {
    for (Entry& e : entries_) {
        const ClipPtr c = e.clip.lock();
        if (!c || match(*c)) e.cancelled = true;
    }
}

void CompletionQueue::run() {
    // By index: a callback may cancel later entries, and the vector may grow meanwhile.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].cancelled || entries_[i].clip.expired()) continue;
        entries_[i].cancelled = true;
        std::function<void()> fn = std::move(entries_[i].fn);
        fn();
    }
    entries_.clear();
}

}  // namespace engine
