/*
 * Records what a game expects of its package and compares it with the loaded library on request.
 * The chained calls only store their arguments; nothing is looked up until mismatches() walks the
 * records in a fixed order: symbols by id, then classes, methods and channels. A failure adds a
 * sentence to the list and the walk goes on, except that a missing symbol skips whatever else was
 * asked of it. The names used by frame actions come from a shared scan, actionNames, which methods
 * and channels call with different choices of operation.
 */
#include "engine/package/expectations.h"

#include <algorithm>

namespace engine {

namespace {

std::string q(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// `pick` decides by the operation alone. The names go into a set, so a method called from ten
// frames comes out once, and the results are sorted.
template <class Pick>
std::set<std::string> actionNames(const Library& library, Pick pick) {
    std::set<std::string> names;
    for (const auto& [id, symbol] : library.symbols()) {
        for (const auto& [frame, actions] : symbol->actions) {
            for (const Action& a : actions) {
                if (pick(a.op)) names.insert(a.name);
            }
        }
    }
    return names;
}

}  // namespace

using SymbolExpectation = PackageExpectations::SymbolExpectation;

SymbolExpectation& SymbolExpectation::frames(int count) {
    frames_ = count;
    return *this;
}
SymbolExpectation& SymbolExpectation::className(std::string name) {
    className_ = std::move(name);
    return *this;
}
// Adds to the labels of earlier calls, whereas a second frames() or className() replaces the first
// value.
SymbolExpectation& SymbolExpectation::labels(std::vector<std::string> names) {
    labels_.insert(labels_.end(), names.begin(), names.end());
    return *this;
}
SymbolExpectation& SymbolExpectation::label(std::string name, int frame) {
    labelsAt_.emplace_back(std::move(name), frame);
    return *this;
}
SymbolExpectation& SymbolExpectation::child(int frame, std::string name, std::string symbol) {
    children_.push_back({frame, std::move(name), std::move(symbol)});
    return *this;
}

// Keeps a reference, not a copy: the library must outlive this object.
PackageExpectations::PackageExpectations(const Library& library) : library_(library) {}

// Merely asking creates the record, so the symbol's existence is checked even when nothing is
// chained. Asking again for the same id returns the same record, and a map keeps earlier
// references valid as it grows.
SymbolExpectation& PackageExpectations::symbol(const std::string& id) {
    return symbols_[id];
}

PackageExpectations& PackageExpectations::classNamed(std::string className) {
    classes_.push_back(std::move(className));
    return *this;
}

PackageExpectations& PackageExpectations::registeredMethods(std::set<std::string> names) {
    methods_ = std::move(names);
    return *this;
}

PackageExpectations& PackageExpectations::registeredChannels(std::set<std::string> names) {
    channels_ = std::move(names);
    return *this;
}

std::vector<std::string> PackageExpectations::mismatches() const {
    std::vector<std::string> out;
    for (const auto& [id, e] : symbols_) {
        const auto s = library_.find(id);
        if (!s) {
            out.push_back("the package has no symbol " + q(id));
            continue;
        }
        const std::string who = "symbol " + q(id) + ": ";
        // An unset optional means the question was not asked, so zero or an empty string can still
        // be expected.
        if (e.frames_ && *e.frames_ != s->frameCount) {
            out.push_back(who + "expected " + std::to_string(*e.frames_) + " frames, it has " +
                          std::to_string(s->frameCount));
        }
        if (e.className_ && *e.className_ != s->className) {
            out.push_back(who + "expected the class " + q(*e.className_) + ", it has " +
                          (s->className.empty() ? "none" : q(s->className)));
        }
        for (const std::string& l : e.labels_) {
            if (!s->labelFrame(l)) out.push_back(who + "no label " + q(l));
        }
        for (const auto& [l, frame] : e.labelsAt_) {
            auto f = s->labelFrame(l);
            if (!f) {
                out.push_back(who + "no label " + q(l));
            } else if (*f != frame) {
                out.push_back(who + "label " + q(l) + " is on frame " + std::to_string(*f) +
                              ", expected on frame " + std::to_string(frame));
            }
        }
        for (const auto& c : e.children_) {
            bool named = false, right = false;
            for (const Layer& layer : s->layers) {
                const Keyframe* k = layer.keyAt(c.frame);
                if (!k || !k->element || k->element->name != c.name) continue;
                named = true;
                // Several layers may hold a child of this name on the frame, and one with the
                // right symbol is enough. With "bar" as "fill" on one layer and as "edge" on
                // another, expecting "fill" passes.
                right = right || c.symbol.empty() || k->element->symbol == c.symbol;
            }
            const std::string place = " on frame " + std::to_string(c.frame);
            if (!named) {
                out.push_back(who + "no child " + q(c.name) + place);
            } else if (!right) {
                out.push_back(who + "the child " + q(c.name) + place + " is not an instance of " +
                              q(c.symbol));
            }
        }
    }
    for (const std::string& c : classes_) {
        const auto& all = library_.symbols();
        const bool found = std::any_of(all.begin(), all.end(),
                                       [&](const auto& kv) { return kv.second->className == c; });
        if (!found) out.push_back("no symbol carries the class " + q(c));
    }
    // Without a call to registeredMethods nothing is compared; with an empty set, a called method
    // of whatever name is a mismatch.
    if (methods_) {
        for (const std::string& m : calledMethods(library_)) {
            if (!methods_->count(m)) {
                out.push_back("a frame action calls the method " + q(m) +
                              ", which the game root does not register");
            }
        }
    }
    if (channels_) {
        for (const std::string& c : stoppedChannels(library_)) {
            if (!channels_->count(c)) {
                out.push_back("a frame action stops the channel " + q(c) +
                              ", which the game root does not register");
            }
        }
    }
    return out;
}

std::set<std::string> calledMethods(const Library& library) {
    return actionNames(
        library, [](ActionOp op) { return op == ActionOp::Call || op == ActionOp::CallLater; });
}

std::set<std::string> stoppedChannels(const Library& library) {
    return actionNames(library, [](ActionOp op) { return op == ActionOp::StopChannel; });
}

}  // namespace engine
