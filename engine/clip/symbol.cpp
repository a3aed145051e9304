/*
 * Builds symbols and answers questions about their timelines. SymbolBuilder collects layers, keys,
 * labels, scenes and actions in any order; build() sorts them, works out spans and the final frame
 * count, and hands back an immutable Symbol, which a Library can then hold by id. The lookups by
 * frame, label and scene rely on that sorting. Hit masks stand apart and can be made on first use.
 */
#include "engine/clip/symbol.h"

#include <algorithm>

namespace engine {

// The mask is stretched over the box. With width 4 and a box from x 10 to 30, x 15 falls in column
// 1, and x 30 would give column 4 but is clamped to 3. Points outside the box are clamped too and
// read an edge cell, so test the box first if that matters.
bool HitMask::covers(Point p, const Rect& box) const {
    if (width <= 0 || height <= 0 || box.w <= 0 || box.h <= 0) return false;
    const int ix = std::clamp(static_cast<int>((p.x - box.x) / box.w * width), 0, width - 1);
    const int iy = std::clamp(static_cast<int>((p.y - box.y) / box.h * height), 0, height - 1);
    return alpha[static_cast<size_t>(iy) * width + ix] > 0;
}

HitMaskRef::HitMaskRef(std::shared_ptr<const HitMask> ready) {
    if (!ready) return;
    lazy_ = std::make_shared<Lazy>();
    // Uses up the once flag, so that get() returns this mask instead of calling the empty make.
    std::call_once(lazy_->once, [&] { lazy_->mask = std::move(ready); });
}

HitMaskRef::HitMaskRef(Make make) {
    if (!make) return;
    lazy_ = std::make_shared<Lazy>();
    lazy_->make = std::move(make);
}

const HitMask* HitMaskRef::get() const {
    if (!lazy_) return nullptr;
    // Concurrent first callers wait here for a single make() call. If make() throws, the flag
    // stays unset and the next get() tries again.
    std::call_once(lazy_->once, [this] {
        lazy_->mask = lazy_->make();
        lazy_->make = nullptr;  // what made it is no longer held
    });
    return lazy_->mask.get();
}

// With keys at frames 1 and 10, frame 9 finds the key at 1. Before the first key the result is
// null and index is left untouched.
const Keyframe* Layer::keyAt(int frame, int* index) const {
    // Keys are sorted; the last one at or before the frame is in force.
    auto it = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](int f, const Keyframe& k) { return f < k.frame; });
    if (it == keys.begin()) return nullptr;
    --it;
    if (index) *index = static_cast<int>(it - keys.begin());
    return &*it;
}

Action Action::gotoAndStop(int frame, ActionTarget t) {
    Action a = make(ActionOp::GotoAndStop, std::move(t));
    a.frame = frame;
    return a;
}
Action Action::gotoAndStop(std::string label, ActionTarget t) {
    Action a = make(ActionOp::GotoAndStop, std::move(t));
    a.label = std::move(label);
    return a;
}
Action Action::gotoAndPlay(int frame, ActionTarget t) {
    Action a = make(ActionOp::GotoAndPlay, std::move(t));
    a.frame = frame;
    return a;
}
Action Action::gotoAndPlay(std::string label, ActionTarget t) {
    Action a = make(ActionOp::GotoAndPlay, std::move(t));
    a.label = std::move(label);
    return a;
}
Action Action::call(std::string method, int delayMs) {
    // A zero or negative delay gives an immediate Call.
    Action a = make(delayMs > 0 ? ActionOp::CallLater : ActionOp::Call);
    a.name = std::move(method);
    a.delayMs = delayMs;
    return a;
}
Action Action::stopChannel(std::string channel) {
    Action a = make(ActionOp::StopChannel);
    a.name = std::move(channel);
    return a;
}
Action Action::transition(TransitionSpec spec, ActionTarget t) {
    Action a = make(ActionOp::Transition, std::move(t));
    a.transitionSpec = std::move(spec);
    return a;
}

// The first match wins, so for a repeated name in a built symbol this is the earliest frame.
std::optional<int> Symbol::labelFrame(std::string_view label) const {
    for (const FrameLabel& l : labels) {
        if (l.name == label) return l.frame;
    }
    return std::nullopt;
}

std::string Symbol::labelAt(int frame) const {
    std::string found;
    for (const FrameLabel& l : labels) {
        // No early exit: the last label at or before the frame wins, which needs labels in frame
        // order. Before the first label the answer is an empty string.
        if (l.frame <= frame) found = l.name;
    }
    return found;
}

std::optional<int> Symbol::sceneFrame(std::string_view scene, int frameInScene) const {
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name != scene) continue;
        // A scene ends just before the next one starts, and the last one ends at frameCount. With
        // scenes starting at 1 and 11, frame 5 of the second is 15, while frame 50 of the first is
        // held at 10.
        const int last = i + 1 < scenes.size() ? scenes[i + 1].firstFrame - 1 : frameCount;
        return std::clamp(scenes[i].firstFrame + frameInScene - 1, scenes[i].firstFrame, last);
    }
    return std::nullopt;
}

const std::vector<Action>* Symbol::actionsAt(int frame) const {
    auto it = actions.find(frame);
    return it == actions.end() ? nullptr : &it->second;
}

// The symbol must not be null. One with an id already present replaces the earlier entry.
void Library::add(std::shared_ptr<const Symbol> symbol) {
    const std::string id = symbol->id;
    symbols_[id] = std::move(symbol);
}

std::shared_ptr<const Symbol> Library::find(std::string_view id) const {
    auto it = symbols_.find(id);
    return it == symbols_.end() ? nullptr : it->second;
}

SymbolBuilder::SymbolBuilder(std::string id) {
    s_.id = std::move(id);
}

SymbolBuilder& SymbolBuilder::className(std::string name) {
    s_.className = std::move(name);
    return *this;
}
// This is a minimum: build() raises it when a key, label or action lies later.
SymbolBuilder& SymbolBuilder::frames(int count) {
    s_.frameCount = std::max(1, count);
    return *this;
}
SymbolBuilder& SymbolBuilder::label(int frame, std::string name) {
    s_.labels.push_back({std::move(name), frame});
    return *this;
}
SymbolBuilder& SymbolBuilder::scene(std::string name, int firstFrame) {
    s_.scenes.push_back({std::move(name), firstFrame});
    return *this;
}
SymbolBuilder& SymbolBuilder::action(int frame, Action action) {
    s_.actions[frame].push_back(std::move(action));
    return *this;
}
// The returned index is what place() and clear() take; they throw std::out_of_range for an index
// that no layer has.
int SymbolBuilder::layer(std::string name) {
    s_.layers.push_back({std::move(name), {}});
    return static_cast<int>(s_.layers.size()) - 1;
}
SymbolBuilder& SymbolBuilder::place(int layer, int frame, Element element) {
    s_.layers.at(static_cast<size_t>(layer)).keys.push_back({frame, std::move(element)});
    return *this;
}
// A key without an element leaves the layer empty from this frame until its next key.
SymbolBuilder& SymbolBuilder::clear(int layer, int frame) {
    s_.layers.at(static_cast<size_t>(layer)).keys.push_back({frame, std::nullopt});
    return *this;
}

namespace {
// Display properties are left out on purpose of the span rule: a key that only moves or scales the
// same content continues its span.
bool sameContent(const Element& a, const Element& b) {
    return a.symbol == b.symbol && a.name == b.name && a.graphic == b.graphic;
}
}  // namespace

std::shared_ptr<const Symbol> SymbolBuilder::build() {
    // Works on a copy, so the builder keeps its contents and can be extended and built again.
    Symbol s = s_;
    int last = s.frameCount;
    for (Layer& layer : s.layers) {
        // Stability matters for two keys on one frame: the one added later stays last, and keyAt()
        // picks it.
        std::stable_sort(layer.keys.begin(), layer.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
        for (size_t i = 0; i < layer.keys.size(); ++i) {
            Keyframe& k = layer.keys[i];
            last = std::max(last, k.frame);
            // A span is named by the index of its first key. Contents A, A, B give spans 0, 0, 2,
            // while A, empty, A give 0, 1, 2, because the gap starts the content afresh.
            k.span = static_cast<int>(i);
            if (i > 0 && k.element && layer.keys[i - 1].element &&
                sameContent(*k.element, *layer.keys[i - 1].element)) {
                k.span = layer.keys[i - 1].span;
            }
        }
    }
    std::stable_sort(s.labels.begin(), s.labels.end(),
                     [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    std::stable_sort(s.scenes.begin(), s.scenes.end(),
                     [](const Scene& a, const Scene& b) { return a.firstFrame < b.firstFrame; });
    for (const FrameLabel& l : s.labels) last = std::max(last, l.frame);
    // The map is ordered by frame, so its last entry is the latest action; the check keeps
    // rbegin() off an empty map.
    if (!s.actions.empty()) last = std::max(last, s.actions.rbegin()->first);
    s.frameCount = last;
    return std::make_shared<const Symbol>(std::move(s));
}

Element instance(std::string symbol, std::string name, DisplayProps props) {
    Element e;
    e.symbol = std::move(symbol);
    e.name = std::move(name);
    e.props = props;
    return e;
}

Element box(Rect r, uint32_t color, std::string name, DisplayProps props) {
    // Every call allocates its own Graphic, so two boxes with equal values are still different
    // content; reuse one Element across keys to keep a single span.
    auto g = std::make_shared<Graphic>();
    g->kind = GraphicKind::Box;
    g->box = r;
    g->color = color;
    Element e;
    e.graphic = std::move(g);
    e.name = std::move(name);
    e.props = props;
    return e;
}

}  // namespace engine
