// Pointer and key input of the stage: targets, delivery order, hover, following, the cursor.
#include <algorithm>

#include "engine/stage/stage.h"

namespace engine {

namespace {

// Whether any visible art of the subtree lies under the point.
bool subtreeCovers(const Clip& c, Point p) {
    if (!c.visible()) return false;
    if (c.artCovers(p)) return true;
    for (const auto& k : c.children()) {
        if (subtreeCovers(*k, p)) return true;
    }
    return false;
}

ClipPtr findTarget(const ClipPtr& c, Point p) {
    if (!c->visible()) return nullptr;
    if (!c->childrenPressable()) {
        return c->pressable() && subtreeCovers(*c, p) ? c : nullptr;
    }
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const ClipPtr& k = *it;
        if (k->isShape()) {
            // Plain art is part of its parent; it lets the press fall through when the parent
            // is not pressable.
            if (k->visible() && k->artCovers(p) && c->pressable()) return c;
            continue;
        }
        if (ClipPtr t = findTarget(k, p)) return t;
    }
    if (c->pressable() && !c->isShape() && c->artCovers(p)) return c;
    return nullptr;
}

}  // namespace

ClipPtr Stage::hitTarget(Point p) const {
    ClipPtr t = findTarget(root_, p);
    return t ? t : root_;
}

void Stage::deliver(PointerEvent event, const ClipPtr& target, Point p) {
    if (!target) return;
    PointerInfo info;
    info.stage = p;
    info.target = target;
    info.targetName = target->name();
    info.targetButtonMode = target->buttonMode();
    // The target, then each ancestor up to the top (whose handlers are the whole screen's).
    std::vector<ClipPtr> chain;
    for (Clip* at = target.get(); at; at = at->parent()) chain.push_back(at->shared_from_this());
    for (const ClipPtr& node : chain) node->dispatch(event, info);
}

void Stage::moveFollowed(Point p) {
    ClipPtr f = followed_.lock();
    if (!f) return;
    Point local = p;
    if (Clip* parent = f->parent()) local = parent->globalToLocal(p);
    f->setX(local.x);
    f->setY(local.y);
}

void Stage::updateHover(Point p) {
    ClipPtr now = hitTarget(p);
    ClipPtr before = hovered_.lock();
    if (now == before) return;
    hovered_ = now;
    if (before) deliver(PointerEvent::Out, before, p);
    deliver(PointerEvent::Over, now, p);
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    moveFollowed(p);
    updateHover(p);
    deliver(PointerEvent::Move, hitTarget(p), p);
}

void Stage::pointerDown(Point p, int button) {
    if (button != 1) return;  // the secondary button and its context menu do nothing
    pointer_ = p;
    buttonDown_ = true;
    ClipPtr t = hitTarget(p);
    pressed_ = t;
    deliver(PointerEvent::Press, t, p);
}

void Stage::pointerUp(Point p, int button) {
    if (button != 1) return;
    pointer_ = p;
    buttonDown_ = false;
    ClipPtr t = hitTarget(p);
    ClipPtr down = pressed_.lock();
    pressed_.reset();
    deliver(PointerEvent::Release, t, p);
    // A click follows when press and release hit the same object and it still exists.
    if (down && down == t && (down->onStage() || down == root_)) {
        deliver(PointerEvent::Click, t, p);
    }
}

void Stage::follow(const ClipPtr& clip) {
    followed_ = clip;
    moveFollowed(pointer_);
}

void Stage::stopFollow() {
    followed_.reset();
}

void Stage::setSystemPointerVisible(bool visible) {
    systemPointerVisible_ = visible;
}

CursorState Stage::cursor() const {
    CursorState s;
    s.systemVisible = systemPointerVisible_;
    ClipPtr h = hovered_.lock();
    for (Clip* at = h.get(); at; at = at->parent()) {
        if (at->buttonMode()) {
            s.hand = true;
            break;
        }
    }
    return s;
}

void Stage::keyDown(const KeyEvent& key) {
    std::vector<KeyHandler> handlers = keyHandlers_;
    for (const KeyHandler& h : handlers) {
        const bool still = std::any_of(keyHandlers_.begin(), keyHandlers_.end(),
                                       [&](const KeyHandler& x) { return x.fn == h.fn; });
        if (!still || h.owner.expired()) continue;
        auto fn = h.fn;
        (*fn)(key);
    }
}

void Stage::onKey(const ClipPtr& owner, std::string name, std::function<void(const KeyEvent&)> fn) {
    if (!owner) return;
    for (const KeyHandler& h : keyHandlers_) {
        if (h.ownerKey == owner.get() && h.name == name && !h.owner.expired()) return;
    }
    keyHandlers_.push_back({owner, owner.get(), std::move(name),
                            std::make_shared<std::function<void(const KeyEvent&)>>(std::move(fn))});
}

void Stage::offKey(const Clip& owner, std::string_view name) {
    std::erase_if(keyHandlers_,
                  [&](const KeyHandler& h) { return h.ownerKey == &owner && h.name == name; });
}

}  // namespace engine
