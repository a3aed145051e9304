/*
 * Runs a tree of clips, each with its own timeline, display properties and pointer listeners.
 * Moving to another frame goes through arrive(), which first brings the timeline's children in
 * line with the new frame, then runs that frame's actions and the behaviour, and last the first
 * actions of new children. Children made by the timeline carry a layer and a span, and those added
 * by code carry layer -1, which keeps the timeline from touching them. Properties set by code are
 * likewise marked and no longer follow the keyframes. Parents own their children, while the link
 * back is a plain pointer that removal and destruction clear. ClipRef forwards the same calls to a
 * clip that may be gone.
 */
#include "engine/clip/clip.h"

#include <algorithm>
#include <iostream>

#include "engine/stage/stage.h"

namespace engine {

// ---- MethodRegistry ----------------------------------------------------------------------

void MethodRegistry::add(std::string name, std::function<void()> fn) {
    // A second registration under the same name replaces the first.
    methods_[std::move(name)] = std::move(fn);
}

void MethodRegistry::addChannel(std::string name, std::function<void()> stop) {
    channels_[std::move(name)] = std::move(stop);
}

bool MethodRegistry::has(std::string_view name) const {
    return methods_.count(name) > 0;
}

bool MethodRegistry::call(std::string_view name) const {
    auto it = methods_.find(name);
    if (it == methods_.end()) {
        std::cerr << "game root: no method named \"" << name << "\"\n";
        return false;
    }
    auto fn = it->second;  // the method may replace itself while it runs
    fn();
    return true;
}

bool MethodRegistry::stopChannel(std::string_view name) const {
    auto it = channels_.find(name);
    if (it == channels_.end()) {
        std::cerr << "game root: no sound channel named \"" << name << "\"\n";
        return false;
    }
    // Copied for the same reason as in call(): the function may replace its own entry while it
    // runs.
    auto fn = it->second;
    fn();
    return true;
}

std::set<std::string> MethodRegistry::methodNames() const {
    std::set<std::string> names;
    for (const auto& [name, fn] : methods_) names.insert(name);
    return names;
}

std::set<std::string> MethodRegistry::channelNames() const {
    std::set<std::string> names;
    for (const auto& [name, fn] : channels_) names.insert(name);
    return names;
}

bool GameContext::call(std::string_view method) const {
    // Once the root is gone, calls are dropped without a message; a delayed call may well arrive
    // that late.
    if (root.expired()) return false;
    return methods.call(method);
}

Point PointerInfo::local(const Clip& space) const {
    return space.globalToLocal(stage);
}

// ---- Clip: identity and tree --------------------------------------------------------------

namespace {
// className() and symbolId() return references, so a clip without a symbol needs a string that
// outlives the call.
const std::string kEmpty;
}

// Children and behaviour are not made here but in construct(), since shared_from_this() does not
// work until a shared pointer owns the clip.
Clip::Clip(Private, Stage& stage, std::shared_ptr<GameContext> context,
           std::shared_ptr<const Symbol> symbol, std::shared_ptr<const Graphic> graphic)
    : stage_(&stage),
      context_(std::move(context)),
      symbol_(std::move(symbol)),
      graphic_(std::move(graphic)),
      createdTick_(stage.tickIndex_) {}

Clip::~Clip() {
    // Children may live on through other shared pointers, and their plain parent pointer must not
    // outlast this clip.
    for (auto& c : children_) c->parent_ = nullptr;
}

const std::string& Clip::className() const {
    return symbol_ ? symbol_->className : kEmpty;
}
const std::string& Clip::symbolId() const {
    return symbol_ ? symbol_->id : kEmpty;
}

// With duplicate names the lowest child in drawing order wins.
ClipPtr Clip::child(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

ClipPtr Clip::childAt(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// Walks a dotted path one name at a time: "a.b" looks up "a" here, then "b" in the clip found. A
// missing step gives null.
ClipPtr Clip::find(std::string_view path) const {
    const Clip* at = this;
    ClipPtr found;
    while (at) {
        const size_t dot = path.find('.');
        found = at->child(path.substr(0, dot));
        if (!found || dot == std::string_view::npos) return found;
        path.remove_prefix(dot + 1);
        at = found.get();
    }
    return nullptr;
}

void Clip::attach(const ClipPtr& c, size_t index) {
    // A clip cannot go into itself or into one of its descendants. Such a cycle would make the
    // walks along parent_ run forever.
    if (!c || c.get() == this || c->contains(*this)) return;
    if (c->parent_) c->parent_->removeChild(c);
    // Clamped after the removal, because c may have been a child of this clip. With three children
    // addChild() passes 3, the removal leaves two, and the clip goes in at 2.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), c);
    c->parent_ = this;
    markDirty();
}

void Clip::addChild(const ClipPtr& c) {
    if (!c) return;
    ClipPtr keep = c;
    attach(c, children_.size());
    // attach() may have refused the clip, so its parent is checked. The actions run the first time
    // a clip is added and not on later moves.
    if (c->parent_ == this) c->runInitialActions();
}

void Clip::addChildAt(const ClipPtr& c, size_t index) {
    if (!c) return;
    ClipPtr keep = c;
    // Moving A in [A, B, C] to index 1 first leaves [B, C] and then gives [B, A, C]. The layer is
    // untouched, so a timeline child stays under the timeline, whereas addChild() on it goes
    // through removeChild() and makes it a child of code.
    if (c->parent_ == this) {
        // Moving within the same parent: the index counts without the clip itself.
        auto it = std::find(children_.begin(), children_.end(), c);
        children_.erase(it);
        index = std::min(index, children_.size());
        children_.insert(children_.begin() + static_cast<long>(index), c);
        markDirty();
        return;
    }
    attach(c, index);
    if (c->parent_ == this) c->runInitialActions();
}

void Clip::removeChild(const ClipPtr& c) {
    if (!c || c->parent_ != this) return;
    ClipPtr keep = c;  // alive until the caller's work is done
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it != children_.end()) children_.erase(it);
    c->parent_ = nullptr;
    // From here on the clip counts as added by code if it is put back, and syncChildren() leaves
    // it alone.
    c->layer_ = -1;
    markDirty();
}

void Clip::removeFromParent() {
    if (parent_) parent_->removeChild(shared_from_this());
}

int Clip::childIndex(const Clip& c) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &c) return static_cast<int>(i);
    }
    return -1;
}

// A clip contains itself.
bool Clip::contains(const Clip& other) const {
    for (const Clip* at = &other; at; at = at->parent_) {
        if (at == this) return true;
    }
    return false;
}

bool Clip::onStage() const {
    const Clip* at = this;
    while (at->parent_) at = at->parent_;
    return at == stage_->root().get();
}

// ---- Clip: timeline ------------------------------------------------------------------------

std::string Clip::currentLabel() const {
    return symbol_ ? symbol_->labelAt(frame_) : "";
}

void Clip::play() {
    playing_ = true;
}
void Clip::stop() {
    playing_ = false;
}

void Clip::gotoAndStop(int frame) {
    // The flag is set before the arrival, so an action on the target frame has the last word: a
    // stop() there holds even after gotoAndPlay(). Frames out of range are clamped, so in a clip
    // of 10 frames 0 becomes 1 and 99 becomes 10.
    playing_ = false;
    arrive(std::clamp(frame, 1, totalFrames()));
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    arrive(std::clamp(frame, 1, totalFrames()));
}

namespace {
std::optional<int> findLabel(const Clip& c, std::string_view label) {
    std::optional<int> f = c.symbol() ? c.symbol()->labelFrame(label) : std::nullopt;
    if (!f) {
        std::cerr << "clip \"" << c.name() << "\" (" << c.symbolId() << "): no label \"" << label
                  << "\"\n";
    }
    return f;
}
std::optional<int> findScene(const Clip& c, int frame, std::string_view scene) {
    std::optional<int> f = c.symbol() ? c.symbol()->sceneFrame(scene, frame) : std::nullopt;
    if (!f) {
        std::cerr << "clip \"" << c.name() << "\" (" << c.symbolId() << "): no scene \"" << scene
                  << "\"\n";
    }
    return f;
}
}  // namespace

bool Clip::gotoAndStop(std::string_view label) {
    // An unknown label is reported and changes nothing, not even whether the clip plays.
    auto f = findLabel(*this, label);
    if (f) gotoAndStop(*f);
    return f.has_value();
}

bool Clip::gotoAndPlay(std::string_view label) {
    auto f = findLabel(*this, label);
    if (f) gotoAndPlay(*f);
    return f.has_value();
}

bool Clip::gotoAndStop(int frame, std::string_view scene) {
    auto f = findScene(*this, frame, scene);
    if (f) gotoAndStop(*f);
    return f.has_value();
}

bool Clip::gotoAndPlay(int frame, std::string_view scene) {
    auto f = findScene(*this, frame, scene);
    if (f) gotoAndPlay(*f);
    return f.has_value();
}

void Clip::nextFrame() {
    // Stops the clip even when it is already on the last frame.
    playing_ = false;
    if (frame_ < totalFrames()) arrive(frame_ + 1);
}

void Clip::prevFrame() {
    playing_ = false;
    if (frame_ > 1) arrive(frame_ - 1);
}

void Clip::advance() {
    // A clip of one frame has nowhere to go, so its actions do not run again on each step.
    if (totalFrames() <= 1) return;
    // After the last frame the timeline starts over at 1. Whether the clip is playing is not
    // tested here.
    arrive(frame_ >= totalFrames() ? 1 : frame_ + 1);
}

void Clip::arrive(int frame) {
    // Going to the current frame does not run its actions again.
    if (frame == frame_) return;        // the play/stop half has been applied by the caller
    ClipPtr self = shared_from_this();  // a clip may remove itself inside its own action
    std::vector<ClipPtr> pending;
    // The clip is leaving its first frame before that frame's actions have run, for instance
    // because a behaviour moved it while being constructed. Those actions are skipped, but the
    // children made back then still need theirs, so they are taken over here.
    if (initialPending_) {
        initialPending_ = false;
        pending.swap(initialChildren_);
    }
    // syncChildren() reads frame_, so it is set first. The children exist before the frame's
    // actions run, so those actions can address them by name.
    frame_ = frame;
    std::vector<ClipPtr> fresh = syncChildren();
    markDirty();
    // The frame is passed by value: an action may move the clip elsewhere, and the rest of this
    // list still belongs to the frame arrived at.
    runFrameActions(frame);
    pending.insert(pending.end(), fresh.begin(), fresh.end());
    for (const ClipPtr& c : pending) {
        // An action may have removed the child in the meantime; its first actions then wait until
        // it is added somewhere.
        if (c->parent_ == this) c->runInitialActions();
    }
}

void Clip::runInitialActions() {
    // Runs once per construction. The flag is cleared before any action, so an action that leads
    // back here does not start it again.
    if (!initialPending_) return;
    ClipPtr self = shared_from_this();
    initialPending_ = false;
    std::vector<ClipPtr> pending;
    pending.swap(initialChildren_);
    runFrameActions(frame_);
    for (const ClipPtr& c : pending) {
        if (c->parent_ == this) c->runInitialActions();
    }
}

void Clip::runFrameActions(int frame) {
    if (symbol_) {
        if (const auto* list = symbol_->actionsAt(frame)) {
            for (const Action& a : *list) runAction(a);
        }
    }
    // The behaviour hears of the frame after the authored actions have run, so it sees their
    // effect.
    if (behaviour_) behaviour_->arrived(*this, frame);
}

// Finds the clip an action is meant for: this clip, its parent or the root, then down the path if
// there is one. Null, with a message, when any part is missing.
Clip* Clip::actionBase(const ActionTarget& t) {
    Clip* base = nullptr;
    ClipPtr rootKeep;
    switch (t.base) {
        case TargetBase::Self:
            base = this;
            break;
        case TargetBase::Parent:
            base = parent_;
            break;
        case TargetBase::Root:
            base = context_ ? context_->root.lock().get() : nullptr;
            break;
    }
    if (base && !t.path.empty()) base = base->find(t.path).get();
    if (!base) {
        std::cerr << "clip \"" << name_ << "\" (" << symbolId() << ") frame " << frame_
                  << ": action target \"" << t.path << "\" not found\n";
    }
    return base;
}

void Clip::runAction(const Action& a) {
    switch (a.op) {
        case ActionOp::Call:
            if (context_) context_->call(a.name);
            return;
        case ActionOp::CallLater:
            if (context_) {
                // The call may fire long after this clip and its action are gone, so it holds a
                // copy of the name and a weak reference to the context. GameContext::call() then
                // checks the root as well.
                std::weak_ptr<GameContext> ctx = context_;
                std::string method = a.name;
                auto call = [ctx, method] {
                    if (auto c = ctx.lock()) c->call(method);
                };
                // A scheduler set on the context takes precedence over the stage's own; the stage
                // also gets the root, to tie the call to it.
                if (context_->later) {
                    context_->later(a.delayMs, std::move(call));
                } else {
                    stage_->callLater(a.delayMs, context_->root, std::move(call));
                }
            }
            return;
        case ActionOp::StopChannel:
            if (context_ && !context_->root.expired()) context_->methods.stopChannel(a.name);
            return;
        default:
            break;
    }
    // The operations above need no target clip; all those below do.
    Clip* target = actionBase(a.target);
    if (!target) return;
    // The target may take itself out of the tree during its own actions, so it is held until the
    // operation is done.
    ClipPtr keep = target->shared_from_this();
    switch (a.op) {
        case ActionOp::Stop:
            target->stop();
            break;
        case ActionOp::Play:
            target->play();
            break;
        case ActionOp::GotoAndStop:
            // A label wins over a scene, and a scene over a plain frame number.
            if (!a.label.empty()) {
                target->gotoAndStop(std::string_view(a.label));
            } else if (!a.scene.empty()) {
                target->gotoAndStop(a.frame, std::string_view(a.scene));
            } else {
                target->gotoAndStop(a.frame);
            }
            break;
        case ActionOp::GotoAndPlay:
            if (!a.label.empty()) {
                target->gotoAndPlay(std::string_view(a.label));
            } else if (!a.scene.empty()) {
                target->gotoAndPlay(a.frame, std::string_view(a.scene));
            } else {
                target->gotoAndPlay(a.frame);
            }
            break;
        case ActionOp::NextFrame:
            target->nextFrame();
            break;
        case ActionOp::PrevFrame:
            target->prevFrame();
            break;
        case ActionOp::Show:
            target->setVisible(true);
            break;
        case ActionOp::Hide:
            target->setVisible(false);
            break;
        case ActionOp::Transition:
            // Without a hook a transition has no effect.
            if (stage_->transitionHook) stage_->transitionHook(*target, a.transitionSpec);
            break;
        default:
            break;
    }
}

size_t Clip::timelineInsertIndex(int layer) const {
    // Above the timeline children of lower or equal layers, below higher layers and below
    // children that code added.
    size_t i = 0;
    // Existing layers 0 and 2 followed by a child of code: layer 1 goes in at index 1, and layer 3
    // at index 2, still below the child of code.
    for (; i < children_.size(); ++i) {
        const Clip& c = *children_[i];
        if (c.layer_ < 0 || c.layer_ > layer) break;
    }
    return i;
}

// Copies the keyframe's authored properties to this clip, mixed with the next keyframe's when the
// element is tweened, but leaves alone those that code has set.
void Clip::applyAuthored(const Layer& layer, int keyIndex, int frame) {
    const Keyframe& k = layer.keys[static_cast<size_t>(keyIndex)];
    DisplayProps p = k.element->props;
    const size_t next = static_cast<size_t>(keyIndex) + 1;
    // Tweening needs a following key in the same span, that is, one showing the same child.
    // Otherwise the values hold until the next key.
    if (k.element->tween && next < layer.keys.size() && layer.keys[next].span == k.span &&
        layer.keys[next].element) {
        const Keyframe& n = layer.keys[next];
        // The fraction of the way between the two keys: from frame 1 to frame 11, frame 6 gives 5
        // / 10 = 0.5, so an x going from 0 to 100 is 50. Visibility is not mixed and comes from
        // the earlier key.
        const double t = static_cast<double>(frame - k.frame) / (n.frame - k.frame);
        const DisplayProps& q = n.element->props;
        auto mix = [t](double a, double b) { return a + (b - a) * t; };
        p.x = mix(p.x, q.x);
        p.y = mix(p.y, q.y);
        p.scaleX = mix(p.scaleX, q.scaleX);
        p.scaleY = mix(p.scaleY, q.scaleY);
        p.rotation = mix(p.rotation, q.rotation);
        p.alpha = mix(p.alpha, q.alpha);
    }
    // A bit in codeSet_ means that code has set this property, and from then on the timeline does
    // not overwrite it.
    if (!(codeSet_ & kPropX)) props_.x = p.x;
    if (!(codeSet_ & kPropY)) props_.y = p.y;
    if (!(codeSet_ & kPropScaleX)) props_.scaleX = p.scaleX;
    if (!(codeSet_ & kPropScaleY)) props_.scaleY = p.scaleY;
    if (!(codeSet_ & kPropRotation)) props_.rotation = p.rotation;
    if (!(codeSet_ & kPropAlpha)) props_.alpha = p.alpha;
    if (!(codeSet_ & kPropVisible)) props_.visible = p.visible;
}

// Brings the timeline's children in line with frame_: removes those whose span has ended, updates
// those that go on and builds the missing ones. Returns the new ones, whose first actions the
// caller still has to run after its own.
std::vector<ClipPtr> Clip::syncChildren() {
    std::vector<ClipPtr> fresh;
    if (!symbol_) return fresh;
    const auto& layers = symbol_->layers;
    // Which span each layer shows on the new frame.
    std::vector<int> keyIndex(layers.size(), -1);
    std::vector<std::pair<int, int>> shownBefore;
    // Takes the spans of the previous frame out of shownSpans_, which is then filled again for
    // this one. The difference tells a span that has just begun from one whose child code has
    // removed.
    shownBefore.swap(shownSpans_);
    for (size_t l = 0; l < layers.size(); ++l) {
        int idx = -1;
        const Keyframe* k = layers[l].keyAt(frame_, &idx);
        if (k && k->element) {
            keyIndex[l] = idx;
            shownSpans_.emplace_back(static_cast<int>(l), k->span);
        }
    }
    // Remove timeline children whose span is not on this frame.
    std::vector<ClipPtr> snapshot = children_;
    // Works on a copy, because removeChild() changes children_ during the loop.
    for (const ClipPtr& c : snapshot) {
        if (c->layer_ < 0 || c->parent_ != this) continue;
        const size_t l = static_cast<size_t>(c->layer_);
        // Keyframes with the same span number share one child, so passing from one key to the next
        // within a span keeps the clip and its state.
        const bool stays = l < layers.size() && keyIndex[l] >= 0 &&
                           layers[l].keys[static_cast<size_t>(keyIndex[l])].span == c->span_;
        if (!stays) removeChild(c);
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        if (keyIndex[l] < 0) continue;
        const Keyframe& k = layers[l].keys[static_cast<size_t>(keyIndex[l])];
        ClipPtr existing;
        for (const ClipPtr& c : children_) {
            if (c->layer_ == static_cast<int>(l) && c->span_ == k.span) {
                existing = c;
                break;
            }
        }
        if (existing) {
            // A child that stays gets its authored properties again, which is how tweens move from
            // frame to frame.
            existing->applyAuthored(layers[l], keyIndex[l], frame_);
            continue;
        }
        // A child that code removed stays away for the rest of its span.
        const std::pair<int, int> tag{static_cast<int>(l), k.span};
        // Only the frame just left is compared, so a span that is left and entered again later
        // gets a new child.
        if (std::find(shownBefore.begin(), shownBefore.end(), tag) != shownBefore.end()) continue;
        const Element& e = *k.element;
        ClipPtr c;
        if (e.graphic) {
            c = std::make_shared<Clip>(Private{}, *stage_, context_, nullptr, e.graphic);
        } else {
            std::shared_ptr<const Symbol> sym =
                context_ && context_->library ? context_->library->find(e.symbol) : nullptr;
            // The layer stays empty. Its span has already been noted in shownSpans_, so the
            // message does not come back on each frame of the span.
            if (!sym) {
                std::cerr << "clip \"" << name_ << "\" (" << symbolId() << "): no symbol \""
                          << e.symbol << "\"\n";
                continue;
            }
            c = std::make_shared<Clip>(Private{}, *stage_, context_, std::move(sym), nullptr);
        }
        c->name_ = e.name;
        c->layer_ = static_cast<int>(l);
        c->span_ = k.span;
        // Placed before construct(), so the behaviour finds the clip with its name, position and
        // parent already set.
        c->applyAuthored(layers[l], keyIndex[l], frame_);
        // Uses attach() and not addChild(), which would run the child's first actions before those
        // of this clip.
        attach(c, timelineInsertIndex(static_cast<int>(l)));
        c->layer_ = static_cast<int>(l);
        c->construct();
        fresh.push_back(c);
    }
    return fresh;
}

// Builds the children for the first frame and then the behaviour, so a behaviour can already reach
// the children by name. The first actions stay pending until runInitialActions() or an earlier
// move.
void Clip::construct() {
    initialPending_ = true;
    initialChildren_ = syncChildren();
    if (context_ && symbol_ && !symbol_->className.empty()) {
        auto it = context_->classes.find(symbol_->className);
        if (it != context_->classes.end()) behaviour_ = it->second(*this);
    }
    // Called after behaviour_ is stored, so a move made in here already reaches the behaviour's
    // arrived().
    if (behaviour_) behaviour_->constructed(*this);
}

// ---- Clip: properties ----------------------------------------------------------------------

void Clip::markDirty() const {
    stage_->markDirty();
}

void Clip::setProp(double DisplayProps::*field, PropBit bit, double v) {
    // The bit is set even when the value does not change: setting x to its present value still
    // takes x away from the timeline.
    codeSet_ |= bit;
    if (props_.*field != v) {
        props_.*field = v;
        markDirty();
    }
}

void Clip::setX(double v) {
    setProp(&DisplayProps::x, kPropX, v);
}
void Clip::setY(double v) {
    setProp(&DisplayProps::y, kPropY, v);
}
void Clip::setScaleX(double v) {
    setProp(&DisplayProps::scaleX, kPropScaleX, v);
}
void Clip::setScaleY(double v) {
    setProp(&DisplayProps::scaleY, kPropScaleY, v);
}
void Clip::setRotation(double v) {
    setProp(&DisplayProps::rotation, kPropRotation, v);
}
void Clip::setAlpha(double v) {
    setProp(&DisplayProps::alpha, kPropAlpha, v);
}

void Clip::setVisible(bool v) {
    codeSet_ |= kPropVisible;
    if (props_.visible != v) {
        props_.visible = v;
        markDirty();
    }
}

void Clip::setButtonMode(bool v) {
    buttonMode_ = v;
}

void Clip::setFilter(std::optional<ColorMatrix> m) {
    filter_ = m ? std::make_unique<const ColorMatrix>(*m) : nullptr;
    markDirty();
}

void Clip::setColorOffset(ColorOffset o) {
    if (colorOffset_ == o) return;
    colorOffset_ = o;
    markDirty();
}

Matrix Clip::localMatrix() const {
    return Matrix::fromProps(props_.x, props_.y, props_.scaleX, props_.scaleY, props_.rotation);
}

Matrix Clip::globalMatrix() const {
    Matrix m = localMatrix();
    // Each parent's matrix goes on the left, so a point passes through the clip's own matrix first
    // and the outermost one last.
    for (const Clip* at = parent_; at; at = at->parent_) m = at->localMatrix() * m;
    return m;
}

Point Clip::globalToLocal(Point p) const {
    auto inv = globalMatrix().inverted();
    // A clip scaled to zero has no inverse; the point then maps to the origin.
    return inv ? inv->apply(p) : Point{0, 0};
}

// Joins the boxes of this clip's art and of all its descendants, with m leading from this clip's
// coordinates to the wanted space. Hidden clips count too. Empty when nothing in the subtree has a
// box.
std::optional<Rect> Clip::contentBounds(const Matrix& m) const {
    std::optional<Rect> r;
    // A box with a negative size counts as no box, whereas a size of zero still marks a place.
    if (graphic_ && graphic_->box.w >= 0 && graphic_->box.h >= 0) r = m.applyBox(graphic_->box);
    for (const auto& c : children_) r = unite(r, c->contentBounds(m * c->localMatrix()));
    return r;
}

// Without a space the bounds are global. With one, they go from global into that clip's
// coordinates, which fails if it has no inverse.
std::optional<Rect> Clip::boundsIn(const Clip* space) const {
    Matrix m = globalMatrix();
    if (space) {
        auto inv = space->globalMatrix().inverted();
        if (!inv) return std::nullopt;
        m = *inv * m;
    }
    return contentBounds(m);
}

// Tests this clip's own art and not its children; visibility plays no part.
bool Clip::artCovers(Point stagePoint) const {
    if (!graphic_) return false;
    auto inv = globalMatrix().inverted();
    return inv && graphic_->covers(inv->apply(stagePoint));
}

double Clip::width() const {
    // Measured in the parent's coordinates, so scale and rotation count.
    auto r = contentBounds(localMatrix());
    return r ? r->w : 0;
}

double Clip::height() const {
    auto r = contentBounds(localMatrix());
    return r ? r->h : 0;
}

void Clip::setWidth(double w) {
    // Measures the content as it would be at scaleX 1: content 50 wide asked to be 100 gets scaleX
    // 2. Content without width leaves the scale as it was, which avoids a division by zero.
    auto r = contentBounds(Matrix::fromProps(0, 0, 1, props_.scaleY, props_.rotation));
    if (r && r->w > 0) setScaleX(w / r->w);
}

void Clip::setHeight(double h) {
    auto r = contentBounds(Matrix::fromProps(0, 0, props_.scaleX, 1, props_.rotation));
    if (r && r->h > 0) setScaleY(h / r->h);
}

// ---- Clip: listeners ------------------------------------------------------------------------

void Clip::on(PointerEvent event, std::string handlerName, PointerHandler handler,
              std::weak_ptr<Clip> owner) {
    // The same name for the same event is registered once, and the first handler stays.
    if (hasListener(event, handlerName)) return;
    // Noted now because an expired weak pointer looks the same as one that was never set. A
    // listener without an owner keeps working; one whose owner has gone is skipped.
    const bool hasOwner = !owner.expired();
    listeners_.push_back({event, std::move(handlerName),
                          std::make_shared<PointerHandler>(std::move(handler)), std::move(owner),
                          hasOwner});
}

void Clip::off(PointerEvent event, std::string_view handlerName) {
    std::erase_if(listeners_,
                  [&](const Listener& l) { return l.event == event && l.name == handlerName; });
}

bool Clip::hasListenerFor(PointerEvent event) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.event == event; });
}

bool Clip::hasListener(PointerEvent event, std::string_view handlerName) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
        return l.event == event && l.name == handlerName;
    });
}

void Clip::dispatch(PointerEvent event, const PointerInfo& info) {
    // A handler may drop the last other reference to this clip, so it is held until the loop ends.
    ClipPtr self = shared_from_this();
    std::vector<Listener> snapshot;
    for (const Listener& l : listeners_) {
        // Handlers may add or remove listeners, so the loop runs over a copy. One added meanwhile
        // waits for the next event.
        if (l.event == event) snapshot.push_back(l);
    }
    for (const Listener& l : snapshot) {
        // Skip a listener removed while this dispatch runs (the handler object identifies it).
        const bool still = std::any_of(listeners_.begin(), listeners_.end(),
                                       [&](const Listener& x) { return x.handler == l.handler; });
        if (!still) continue;
        if (l.hasOwner && l.owner.expired()) continue;
        auto handler = l.handler;
        (*handler)(info);
    }
}

void Clip::dropListenersOwnedBy(const Clip& subtree) {
    std::erase_if(listeners_, [&](const Listener& l) {
        if (!l.hasOwner) return false;
        auto o = l.owner.lock();
        // Listeners whose owner is already gone are cleared out along with those owned inside the
        // subtree.
        return !o || subtree.contains(*o);
    });
    for (const auto& c : children_) c->dropListenersOwnedBy(subtree);
}

// ---- ClipRef --------------------------------------------------------------------------------

ClipRef ClipRef::child(std::string_view name) const {
    auto c = lock();
    // A missing clip gives an empty reference, so lookups can be chained without a test at each
    // step.
    return c ? ClipRef(c->child(name)) : ClipRef();
}
ClipRef ClipRef::find(std::string_view path) const {
    auto c = lock();
    return c ? ClipRef(c->find(path)) : ClipRef();
}
ClipRef ClipRef::parent() const {
    auto c = lock();
    return c && c->parent() ? ClipRef(c->parent()->shared_from_this()) : ClipRef();
}
std::string ClipRef::name() const {
    auto c = lock();
    return c ? c->name() : std::string();
}

// The shared pointer keeps the clip alive during the call, and a clip that is gone turns the call
// into nothing. The result of the label and scene forms is dropped; a failed lookup is still
// reported on stderr by the clip.
#define TT_FORWARD_VOID(method, ...) \
    if (auto c = lock()) c->method(__VA_ARGS__)

void ClipRef::play() const {
    TT_FORWARD_VOID(play);
}
void ClipRef::stop() const {
    TT_FORWARD_VOID(stop);
}
void ClipRef::gotoAndStop(int frame) const {
    TT_FORWARD_VOID(gotoAndStop, frame);
}
void ClipRef::gotoAndStop(std::string_view label) const {
    TT_FORWARD_VOID(gotoAndStop, label);
}
void ClipRef::gotoAndStop(int frame, std::string_view scene) const {
    TT_FORWARD_VOID(gotoAndStop, frame, scene);
}
void ClipRef::gotoAndPlay(int frame) const {
    TT_FORWARD_VOID(gotoAndPlay, frame);
}
void ClipRef::gotoAndPlay(std::string_view label) const {
    TT_FORWARD_VOID(gotoAndPlay, label);
}
void ClipRef::gotoAndPlay(int frame, std::string_view scene) const {
    TT_FORWARD_VOID(gotoAndPlay, frame, scene);
}
void ClipRef::nextFrame() const {
    TT_FORWARD_VOID(nextFrame);
}
void ClipRef::prevFrame() const {
    TT_FORWARD_VOID(prevFrame);
}
void ClipRef::setX(double v) const {
    TT_FORWARD_VOID(setX, v);
}
void ClipRef::setY(double v) const {
    TT_FORWARD_VOID(setY, v);
}
void ClipRef::setScaleX(double v) const {
    TT_FORWARD_VOID(setScaleX, v);
}
void ClipRef::setScaleY(double v) const {
    TT_FORWARD_VOID(setScaleY, v);
}
void ClipRef::setRotation(double v) const {
    TT_FORWARD_VOID(setRotation, v);
}
void ClipRef::setAlpha(double v) const {
    TT_FORWARD_VOID(setAlpha, v);
}
void ClipRef::setVisible(bool v) const {
    TT_FORWARD_VOID(setVisible, v);
}
void ClipRef::setWidth(double v) const {
    TT_FORWARD_VOID(setWidth, v);
}
void ClipRef::setHeight(double v) const {
    TT_FORWARD_VOID(setHeight, v);
}
void ClipRef::setButtonMode(bool v) const {
    TT_FORWARD_VOID(setButtonMode, v);
}
void ClipRef::setPressable(bool v) const {
    TT_FORWARD_VOID(setPressable, v);
}
void ClipRef::setChildrenPressable(bool v) const {
    TT_FORWARD_VOID(setChildrenPressable, v);
}
void ClipRef::setFilter(std::optional<ColorMatrix> m) const {
    TT_FORWARD_VOID(setFilter, m);
}
#undef TT_FORWARD_VOID

// Defines a getter that answers with a neutral value when the clip is gone. For currentFrame and
// totalFrames that is 0, which cannot be mistaken for a real frame, since frames count from 1.
#define TT_FORWARD_GET(type, method, neutral) \
    type ClipRef::method() const {            \
        auto c = lock();                      \
        return c ? c->method() : neutral;     \
    }
TT_FORWARD_GET(int, currentFrame, 0)
TT_FORWARD_GET(int, totalFrames, 0)
TT_FORWARD_GET(std::string, currentLabel, std::string())
TT_FORWARD_GET(bool, isPlaying, false)
TT_FORWARD_GET(double, x, 0.0)
TT_FORWARD_GET(double, y, 0.0)
TT_FORWARD_GET(double, scaleX, 0.0)
TT_FORWARD_GET(double, scaleY, 0.0)
TT_FORWARD_GET(double, rotation, 0.0)
TT_FORWARD_GET(double, alpha, 0.0)
TT_FORWARD_GET(bool, visible, false)
TT_FORWARD_GET(double, width, 0.0)
TT_FORWARD_GET(double, height, 0.0)
TT_FORWARD_GET(bool, buttonMode, false)
TT_FORWARD_GET(bool, pressable, false)
#undef TT_FORWARD_GET

bool overlaps(const ClipRef& a, const ClipRef& b) {
    // Compares global bounding boxes and not the art itself. Clips that are gone or have no
    // content overlap nothing.
    auto ca = a.lock();
    auto cb = b.lock();
    if (!ca || !cb) return false;
    auto ra = ca->globalBounds();
    auto rb = cb->globalBounds();
    return ra && rb && ra->overlaps(*rb);
}

}  // namespace engine
