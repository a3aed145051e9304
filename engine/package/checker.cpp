/*
 * Holds a package against itself and collects faults in one list instead of stopping at the first.
 * checkPackage parses the manifest, starts the sound decodes on other threads, loads the art and
 * runs Checker while they work, then gathers the sounds and sorts the faults. Checker first builds
 * three indexes (symbols by id, symbols by who places them, named children by symbol) and its
 * later passes look things up there, so the indexing has to come before them. The fault list
 * starts with the reading faults, and parser, art, checker and sound steps append to it.
 */
#include "engine/package/checker.h"

#include <algorithm>
#include <future>
#include <map>
#include <set>

#include "engine/package/manifest_text.h"

namespace engine {

namespace {

std::string q(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string at(const SourcePlace& p) {
    return p.file + ":" + std::to_string(p.line);
}

// The element of a layer in force on a frame (keys are sorted by frame), or null.
const KeyDef* keyAt(const LayerDef& layer, int frame) {
    // upper_bound gives the first key after the frame, so the one before it is in force. With keys
    // on 1, 10 and 20, frame 15 finds 20 and steps back to 10; a frame before the first key has
    // nothing to step back to and gives null. The key returned may itself hold no element, which
    // callers test separately.
    auto it = std::upper_bound(layer.keys.begin(), layer.keys.end(), frame,
                               [](int f, const KeyDef& k) { return f < k.frame; });
    if (it == layer.keys.begin()) return nullptr;
    return &*std::prev(it);
}

// Rebuilds the target as text for fault messages: base Self with path "bar.fill" gives
// "self.bar.fill", and an empty path gives just "self".
std::string targetText(const ActionTarget& t) {
    std::string base = t.base == TargetBase::Self     ? "self"
                       : t.base == TargetBase::Parent ? "parent"
                                                      : "root";
    return t.path.empty() ? base : base + "." + t.path;
}

// What a target may be: the symbols it may be an instance of, and whether it may be plain art.
struct Resolved {
    // Holds no symbol twice. Empty symbols together with shape false means that nothing was found
    // and the fault is already reported.
    std::vector<const SymbolDef*> symbols;
    bool shape = false;
};

// Works for one run over one manifest. It keeps references to what it is given and pointers into
// the manifest's symbols, so these must outlive it and the manifest must not change meanwhile.
class Checker {
  public:
    Checker(const Manifest& m, const ArtStore& art, const FileMap& sounds, Faults& faults)
        : m_(m), art_(art), sounds_(sounds), faults_(faults) {}

    // indexSymbols must precede checkSymbol, checkCycles and checkAction, which read its maps.
    // Actions get a loop of their own, since a target can lead into symbols other than the one
    // that holds the action.
    void run() {
        checkInfo();
        indexSymbols();
        for (const SymbolDef& s : m_.symbols) checkSymbol(s);
        checkCycles();
        for (const SymbolDef& s : m_.symbols) {
            for (const ActionDef& a : s.actions) checkAction(s, a);
        }
        checkSounds();
    }

  private:
    void fault(const SourcePlace& p, std::string message) {
        faults_.push_back({p.file, p.line, std::move(message)});
    }

    void checkInfo() {
        const SourcePlace top{kManifestFile, 0};
        if (m_.info.name.empty()) fault(top, "the manifest names no package (package <name>)");
        if (m_.info.game.empty()) fault(top, "the manifest names no game module (game <name>)");
        if (m_.info.root.empty()) {
            fault(top, "the manifest names no root symbol (root <symbol>)");
        } else if (!m_.findSymbol(m_.info.root)) {
            fault(m_.rootPlace, "unknown symbol " + q(m_.info.root) + " as the root");
        }
    }

    void indexSymbols() {
        for (const SymbolDef& s : m_.symbols) {
            // emplace leaves an existing entry alone, so the first definition of an id stays the
            // one that references resolve to, and a third definition is also reported against the
            // first.
            auto [it, fresh] = byId_.emplace(s.id, &s);
            if (!fresh) {
                fault(s.place, "symbol " + q(s.id) + " is defined twice (first at " +
                                   at(it->second->place) + ")");
            }
        }
        // Which symbols place which, and the children of each symbol by instance name.
        for (const SymbolDef& s : m_.symbols) {
            for (const LayerDef& layer : s.layers) {
                for (const KeyDef& k : layer.keys) {
                    if (!k.element) continue;
                    if (k.element->kind == ElementKind::Instance) {
                        // Keyed by the id as written, whether or not such a symbol exists; the set
                        // keeps a symbol that places the same child on many keyframes from
                        // counting more than once.
                        placers_[k.element->symbol].insert(&s);
                    }
                    // Every keyframe's element is listed, so one name can lead to several
                    // elements, even of different kinds or symbols. The key is the symbol's
                    // address, not its id, so two definitions of one id keep their children apart.
                    if (!k.element->name.empty())
                        named_[&s][k.element->name].push_back(&*k.element);
                }
            }
        }
    }

    void beyond(const SymbolDef& s, int frame, const SourcePlace& p, const std::string& what) {
        // A declared count of 0 turns this check off. With 10 declared frames, frame 10 passes and
        // frame 11 is a fault.
        if (s.declaredFrames > 0 && frame > s.declaredFrames) {
            fault(p, what + " on frame " + std::to_string(frame) + " is beyond the last frame (" +
                         std::to_string(s.declaredFrames) + ") of symbol " + q(s.id));
        }
    }

    // Labels and scenes: each within the frames, each name once.
    template <class T, class FrameOf>
    void namedOnce(const SymbolDef& s, const std::vector<T>& items, const std::string& kind,
                   FrameOf frameOf) {
        // Made anew on each call, so labels and scenes are compared only among themselves and a
        // label may share its name with a scene.
        std::map<std::string, const T*, std::less<>> seen;
        for (const T& item : items) {
            beyond(s, frameOf(item), item.place, kind + " " + q(item.name));
            auto [it, fresh] = seen.emplace(item.name, &item);
            if (!fresh) {
                fault(item.place, kind + " " + q(item.name) + " is named twice in symbol " +
                                      q(s.id) + " (first at " + at(it->second->place) + ")");
            }
        }
    }

    void checkSymbol(const SymbolDef& s) {
        namedOnce(s, s.labels, "label", [](const LabelDef& l) { return l.frame; });
        namedOnce(s, s.scenes, "scene", [](const SceneDef& c) { return c.firstFrame; });
        for (const ActionDef& a : s.actions) beyond(s, a.frame, a.place, "an action");
        // Frames on which some layer gets a new keyframe. What stands on the stage can change only
        // there, so checkNamesPerFrame need not look at the frames between.
        std::set<int> changes;
        for (const LayerDef& layer : s.layers) {
            const KeyDef* previous = nullptr;
            for (const KeyDef& k : layer.keys) {
                beyond(s, k.frame, k.place, "a keyframe");
                changes.insert(k.frame);
                // Comparing with the previous key is enough because the keys are sorted, which
                // puts equal frames side by side. Three keys on one frame give two faults, each
                // naming the key before it.
                if (previous && previous->frame == k.frame) {
                    fault(k.place, "frame " + std::to_string(k.frame) + " of layer " +
                                       q(layer.name) + " of symbol " + q(s.id) +
                                       " has two keyframes (the other at " + at(previous->place) +
                                       ")");
                }
                previous = &k;
                // Checked per keyframe, so a bad reference repeated on several keyframes is
                // reported at each of them.
                if (k.element) checkElement(*k.element, k.place);
            }
        }
        checkNamesPerFrame(s, changes);
    }

    void checkElement(const ElementDef& e, const SourcePlace& p) {
        if (e.kind == ElementKind::Instance) {
            // Only the existence of the symbol is tested here; whether placing it leads back to
            // its own container is left to checkCycles.
            if (!byId_.count(e.symbol)) fault(p, "unknown symbol " + q(e.symbol));
            return;
        }
        if (e.kind != ElementKind::Art) return;
        // The steps below go from the form of the reference to its file and then to the element in
        // that file. Each needs the one before, so an element gets at most one of these faults.
        std::string why;
        auto ref = manifest_text::splitArtRef(e.ref, &why);
        if (!ref) {
            fault(p, q(e.ref) + " is not an art reference: " + why);
        } else if (!art_.hasFile(ref->file)) {
            fault(p, "missing art file " + q("art/" + ref->file));
        } else if (!art_.box(e.ref)) {
            fault(p, "art file " + q("art/" + ref->file) + " has no element " + q(ref->id));
        }
    }

    // Two children of one symbol that share an instance name on one frame.
    void checkNamesPerFrame(const SymbolDef& s, const std::set<int>& frames) {
        // Pairs of keyframes already reported. Two that clash on frame 5 and both stay in force on
        // frames 10 and 12 are reported once, for frame 5, since the set of frames is walked in
        // ascending order.
        std::set<std::pair<const KeyDef*, const KeyDef*>> reported;
        for (int frame : frames) {
            std::map<std::string, const KeyDef*, std::less<>> seen;
            for (const LayerDef& layer : s.layers) {
                const KeyDef* k = keyAt(layer, frame);
                if (!k || !k->element || k->element->name.empty()) continue;
                // The first layer with the name stays in the map, so a third child of that name is
                // paired with the first one and not with the second.
                auto [it, fresh] = seen.emplace(k->element->name, k);
                if (fresh || !reported.insert({it->second, k}).second) continue;
                fault(k->place, "instance name " + q(k->element->name) +
                                    " is used twice on frame " + std::to_string(frame) +
                                    " of symbol " + q(s.id) + " (also at " + at(it->second->place) +
                                    ")");
            }
        }
    }

    // A symbol that contains itself would be built without end.
    void checkCycles() {
        // A symbol not yet visited reads as 0, the value that operator[] creates. Meeting a child
        // in state 1 means that it is still being walked further up, hence a cycle; state 2 means
        // that its whole subtree is done, so a child shared by many symbols is walked once.
        std::map<const SymbolDef*, int> state;  // 1 on the path, 2 done
        std::vector<const SymbolDef*> path;
        std::function<void(const SymbolDef&)> visit = [&](const SymbolDef& s) {
            state[&s] = 1;
            path.push_back(&s);
            for (const LayerDef& layer : s.layers) {
                for (const KeyDef& k : layer.keys) {
                    if (!k.element || k.element->kind != ElementKind::Instance) continue;
                    auto it = byId_.find(k.element->symbol);
                    // An unknown symbol is already reported by checkElement and has no children to
                    // follow.
                    if (it == byId_.end()) continue;
                    const SymbolDef* child = it->second;
                    if (state[child] == 1) {
                        std::string chain;
                        // The path may begin above the cycle, so the chain starts at the child
                        // itself. If main places a, a places b and b places a, the path is main,
                        // a, b and the message reads "a > b > a".
                        auto from = std::find(path.begin(), path.end(), child);
                        for (; from != path.end(); ++from) chain += (*from)->id + " > ";
                        fault(k.place, "symbol " + q(child->id) + " contains itself (" + chain +
                                           child->id + ")");
                    } else if (state[child] == 0) {
                        visit(*child);
                    }
                }
            }
            // Undone only after all children are walked: path must hold exactly the symbols in
            // state 1 for the chain to be right.
            path.pop_back();
            state[&s] = 2;
        };
        for (const SymbolDef& s : m_.symbols) {
            // Starting from every symbol, not just the root, also finds cycles that the root never
            // reaches. A repeated definition is skipped because references lead to the first one;
            // at() cannot throw, since indexSymbols entered every id.
            if (byId_.at(s.id) == &s && state[&s] == 0) visit(s);
        }
    }

    // Children named `name` of symbol `s`: on one frame, or on any frame when frame is 0.
    void childrenNamed(const SymbolDef& s, std::string_view name, int frame, Resolved& out) {
        // Anything that is not an instance counts as plain art. The same symbol found on several
        // layers or keyframes, or through several parents, is added once, which keeps the "or"
        // lists in the messages free of repeats.
        auto add = [&](const ElementDef& e) {
            if (e.kind != ElementKind::Instance) {
                out.shape = true;
                return;
            }
            auto it = byId_.find(e.symbol);
            if (it != byId_.end() && std::find(out.symbols.begin(), out.symbols.end(),
                                               it->second) == out.symbols.end()) {
                out.symbols.push_back(it->second);
            }
        };
        if (frame > 0) {
            for (const LayerDef& layer : s.layers) {
                const KeyDef* k = keyAt(layer, frame);
                if (k && k->element && k->element->name == name) add(*k->element);
            }
            return;
        }
        auto sym = named_.find(&s);
        if (sym == named_.end()) return;
        // Looks up a string_view without building a string, which works because the map's
        // comparator is std::less<>.
        auto it = sym->second.find(name);
        if (it == sym->second.end()) return;
        for (const ElementDef* e : it->second) add(*e);
    }

    // What an action's target may be, when it can be known before the game runs; faults for a
    // child path that does not exist. Nothing when it cannot be known (a parent of a symbol
    // that no symbol places).
    std::optional<Resolved> resolve(const SymbolDef& self, const ActionDef& a) {
        // Follows the dotted path one name at a time, keeping every symbol that the target could
        // be at that depth. No value means that it cannot be known; an empty Resolved means that a
        // fault was already added. checkAction stops quietly on both, so one bad path gives one
        // fault.
        const ActionTarget& t = a.action.target;
        Resolved r;
        switch (t.base) {
            case TargetBase::Self:
                r.symbols.push_back(&self);
                break;
            case TargetBase::Root:
                if (auto it = byId_.find(m_.info.root); it != byId_.end()) {
                    r.symbols.push_back(it->second);
                } else {
                    // An unknown or missing root is reported once by checkInfo, so actions that
                    // aim at it add nothing.
                    return std::nullopt;
                }
                break;
            case TargetBase::Parent: {
                auto it = placers_.find(self.id);
                if (it == placers_.end()) return std::nullopt;
                // Any symbol that places this one can be the parent at run time, so all of them
                // are candidates.
                r.symbols.assign(it->second.begin(), it->second.end());
                break;
            }
        }
        size_t start = 0;
        bool first = true;
        while (!t.path.empty()) {
            // For "bar.fill" the first round finds the dot at 3 and takes "bar", then start
            // becomes 4; the second finds no dot, takes the rest, "fill", and leaves the loop at
            // the break.
            const size_t dot = t.path.find('.', start);
            const std::string name =
                t.path.substr(start, dot == std::string::npos ? dot : dot - start);
            Resolved next;
            // A child of the clip itself must stand on the action's frame; deeper down, and
            // from the parent or the root, the frame those clips show is not known.
            const int frame = first && t.base == TargetBase::Self ? a.frame : 0;
            for (const SymbolDef* s : r.symbols) childrenNamed(*s, name, frame, next);
            // A fault only when no candidate has the child. It is enough that one of several
            // possible parents has it, because which of them applies is not known here.
            if (next.symbols.empty() && !next.shape) {
                std::string where;
                for (const SymbolDef* s : r.symbols)
                    where += (where.empty() ? "" : " or ") + q(s->id);
                fault(a.place, "the target " + q(targetText(t)) + " does not exist: no child " +
                                   q(name) + " in symbol " + where +
                                   (frame > 0 ? " on frame " + std::to_string(frame) : ""));
                return Resolved{};
            }
            // More names follow, but only art was found, and art has no children to search. Art as
            // the last name is allowed and comes back with shape set.
            if (dot != std::string::npos && next.symbols.empty()) {
                fault(a.place, "the target " + q(targetText(t)) + " does not exist: " + q(name) +
                                   " is art, not a clip");
                return Resolved{};
            }
            r = std::move(next);
            first = false;
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return r;
    }

    void checkAction(const SymbolDef& s, const ActionDef& a) {
        switch (a.action.op) {
            case ActionOp::Call:
            case ActionOp::CallLater:
            case ActionOp::StopChannel:
                return;  // names of the game root's code; see expectations.h
            default:
                break;
        }
        // Resolved before looking at the kind of action, so a child path that does not exist is
        // reported for all the remaining actions and not only for gotos.
        auto r = resolve(s, a);
        if (!r || (r->symbols.empty() && !r->shape)) return;
        const bool isGoto =
            a.action.op == ActionOp::GotoAndStop || a.action.op == ActionOp::GotoAndPlay;
        // Only a goto that names a label or a scene has something left to look up; a goto without
        // either ends here.
        if (!isGoto || (a.action.label.empty() && a.action.scene.empty())) return;
        const std::string target = targetText(a.action.target);
        if (r->symbols.empty()) {
            fault(a.place, "the target " + q(target) + " is art, not a clip: it has no labels");
            return;
        }
        // One candidate with the label or scene is enough. When an action carries both, only the
        // label is looked up, and the message below makes the same choice.
        const bool found = std::any_of(r->symbols.begin(), r->symbols.end(), [&](auto* t) {
            if (!a.action.label.empty()) {
                return std::any_of(t->labels.begin(), t->labels.end(),
                                   [&](const LabelDef& l) { return l.name == a.action.label; });
            }
            return std::any_of(t->scenes.begin(), t->scenes.end(),
                               [&](const SceneDef& c) { return c.name == a.action.scene; });
        });
        if (found) return;
        std::string symbols;
        for (const SymbolDef* t : r->symbols) symbols += (symbols.empty() ? "" : " or ") + q(t->id);
        if (!a.action.label.empty()) {
            fault(a.place, "unknown label " + q(a.action.label) + " in symbol " + symbols +
                               " (the target " + q(target) + ")");
        } else {
            fault(a.place, "unknown scene " + q(a.action.scene) + " in symbol " + symbols +
                               " (the target " + q(target) + ")");
        }
    }

    void checkSounds() {
        std::map<std::string, const SoundDef*, std::less<>> names;
        for (const SoundDef& s : m_.sounds) {
            auto [it, fresh] = names.emplace(s.name, &s);
            if (!fresh) {
                fault(s.place, "sound " + q(s.name) + " is named twice (first at " +
                                   at(it->second->place) + ")");
            }
            // Tested for each library name, so two names may share one file, and if that file is
            // missing both are reported.
            if (!sounds_.count(s.file))
                fault(s.place, "missing sound file " + q("sounds/" + s.file));
        }
    }

    const Manifest& m_;
    const ArtStore& art_;
    const FileMap& sounds_;
    Faults& faults_;
    // Symbol id to its first definition.
    std::map<std::string, const SymbolDef*, std::less<>> byId_;
    // Id of a placed symbol to the symbols that place it, which are the possible parents of its
    // instances.
    std::map<std::string, std::set<const SymbolDef*>, std::less<>> placers_;
    // For each symbol, instance name to the elements that carry it on any layer and keyframe; used
    // where the frame shown is not known.
    std::map<const SymbolDef*, std::map<std::string, std::vector<const ElementDef*>, std::less<>>>
        named_;
};

}  // namespace

void checkManifest(const Manifest& manifest, const ArtStore& art, const FileMap& sounds,
                   Faults& faults) {
    // Faults are appended in the order in which the passes find them; sorting is left to
    // checkPackage.
    Checker(manifest, art, sounds, faults).run();
}

CheckedPackage checkPackage(const PackageFiles& files, const CheckOptions& options) {
    CheckedPackage out;
    out.origin = files.origin;
    out.faults = files.faults;
    // Without a manifest the manifest checks are skipped and out.manifest stays empty, but the art
    // and sounds are still read, so their faults are reported too.
    const bool hasManifest = files.texts.count(kManifestFile) > 0;
    if (hasManifest) {
        out.manifest = parseManifest(
            kManifestFile, [&](const std::string& name) { return files.text(name); }, out.faults);
    }
    // Every sound file is decoded whole, so that a damaged one is refused here and not found
    // out while the game plays. They decode side by side, while the art is read and the
    // manifest checked; one that fails is decoded again on its own for its message (the
    // decoder's last error is shared).
    std::vector<std::string> names;
    // Runs parallel to names, both in the order of files.sounds. The loop further down walks the
    // same unchanged map with one index, and that is what pairs each result with its file.
    std::vector<std::future<SoundRef>> decoding;
    for (const auto& [file, bytes] : files.sounds) {
        // The first library name that uses the file wins; a file that no library entry uses is
        // decoded under its file name.
        std::string name = file;
        for (const SoundDef& s : out.manifest.sounds) {
            if (s.file == file) {
                name = s.name;
                break;
            }
        }
        names.push_back(name);
        // The name is copied because it ends with this loop round, while the bytes are only
        // referenced and belong to files. That holds even if an exception leaves this function
        // early: the future of a std::launch::async task waits for the task in its destructor.
        decoding.push_back(std::async(std::launch::async, [name, &bytes = bytes] {
            return Sound::decode(name, bytes, nullptr);
        }));
    }
    std::unique_ptr<ArtStore> art =
        options.makeArtStore ? options.makeArtStore() : makeSvgArtStore();
    for (const auto& [name, bytes] : files.art) {
        // Measured before the renderer reads it: a picture over the budget is never parsed.
        if (auto over = overArtBudget(bytes, options.artBudget)) {
            out.faults.push_back({"art/" + name, 0, *over});
            continue;
        }
        if (auto error = art->addSvg(name, bytes)) {
            out.faults.push_back({"art/" + name, 0, *error});
        }
    }
    out.art = std::move(art);
    // Runs after all pictures are added, because the checker asks the store for files and
    // elements.
    if (hasManifest) checkManifest(out.manifest, *out.art, files.sounds, out.faults);
    // An empty package name is left out here since checkInfo already reports it, and the
    // comparison would only add a second fault for the same cause.
    if (!options.expectedName.empty() && !out.manifest.info.name.empty() &&
        out.manifest.info.name != options.expectedName) {
        out.faults.push_back({out.manifest.namePlace.file, out.manifest.namePlace.line,
                              "the package is named " + q(out.manifest.info.name) +
                                  " but its file is named " +
                                  q(options.expectedName + kPackageExtension)});
    }
    size_t index = 0;
    for (const auto& [file, bytes] : files.sounds) {
        const std::string& name = names[index];
        // Waits for this file's decode if it is still running, so the sounds are taken in map
        // order whatever order they finish in.
        SoundRef sound = decoding[index++].get();
        std::string error;
        if (!sound) sound = Sound::decode(name, bytes, &error);
        if (!sound) {
            const std::string prefix = "sound " + q(name) + ": ";
            // Drops the decoder's own lead-in when the text starts with it, since the fault
            // already carries the file. For a sound named ping, an error of 'sound "ping": bad
            // data' is reported as "the sound does not decode: bad data".
            if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
            out.faults.push_back({"sounds/" + file, 0, "the sound does not decode: " + error});
            continue;
        }
        // Only decoded sounds get an entry, keyed by file and not by library name.
        out.sounds[file] = std::move(sound);
    }
    // In the order of the files and their lines, as a reader goes through them.
    std::stable_sort(out.faults.begin(), out.faults.end(), [](const Fault& a, const Fault& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return out;
}

CheckedPackage checkPackageAt(const std::filesystem::path& path, const CheckOptions& options) {
    // With an error code is_directory does not throw. A path that does not exist or cannot be
    // examined counts as no folder and goes to readPackageFile.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return checkPackage(readSourceFolder(path), options);
    return checkPackage(readPackageFile(path), options);
}

}  // namespace engine
