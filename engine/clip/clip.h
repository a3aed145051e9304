#pragma once
// Clips: instances of symbols with a playhead, children, display properties, input flags and
// event listeners. Clips are owned by their parent; game code holds ClipRef weak handles.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip/color.h"
#include "engine/clip/geometry.h"
#include "engine/clip/symbol.h"

namespace engine {

class ArtStore;
class Clip;
class SoundLibrary;
class Stage;
using ClipPtr = std::shared_ptr<Clip>;

// C++ behaviour bound to a library class name; every instance of the symbol gets one.
class Behaviour {
  public:
    virtual ~Behaviour() = default;
    // The clip and the children of its first frame exist; no frame action has run yet.
    virtual void constructed(Clip&) {}
    // The clip arrived at a frame; runs after the frame's own actions.
    virtual void arrived(Clip&, int /*frame*/) {}
};

using BehaviourFactory = std::function<std::unique_ptr<Behaviour>(Clip&)>;

// Game-root methods and sound channels, reached by name from frame actions and library clips.
class MethodRegistry {
  public:
    void add(std::string name, std::function<void()> fn);
    void addChannel(std::string name, std::function<void()> stop);
    bool has(std::string_view name) const;
    // Calls the method; an unknown name is reported on stderr and does nothing.
    bool call(std::string_view name) const;
    bool stopChannel(std::string_view name) const;
    std::set<std::string> methodNames() const;
    std::set<std::string> channelNames() const;

  private:
    std::map<std::string, std::function<void()>, std::less<>> methods_;
    std::map<std::string, std::function<void()>, std::less<>> channels_;
};

// What the clips of one loaded package share: the library, its art and sounds, the class
// bindings, the game root's methods, and the package's own address.
struct GameContext {
    std::shared_ptr<const Library> library;
    std::shared_ptr<const ArtStore> art;         // engine/render
    std::shared_ptr<const SoundLibrary> sounds;  // engine/audio
    std::map<std::string, BehaviourFactory, std::less<>> classes;
    MethodRegistry methods;
    std::weak_ptr<Clip> root;
    std::string address;      // the package's own address
    int64_t bytesLoaded = 0;  // download progress of the package, as its loader reported it
    int64_t bytesTotal = 0;
    // Calls a root method, only while the root is alive.
    bool call(std::string_view method) const;
    // How a frame action's delayed method call is scheduled: the root may set it to add its
    // own guard (the call then runs only in the visit of the screen that scheduled it). Empty:
    // on the stage's clock, owned by the root.
    std::function<void(double delayMs, std::function<void()> call)> later;
};

enum class PointerEvent { Press, Release, Click, Move, Over, Out };

struct PointerInfo {
    Point stage;                 // pointer position in stage (window) coordinates
    std::weak_ptr<Clip> target;  // the clip the event is for
    std::string targetName;      // its instance name
    bool targetButtonMode = false;
    Point local(const Clip& space) const;  // the position in a clip's coordinates
};

using PointerHandler = std::function<void(const PointerInfo&)>;

// Display properties that code can take over from the timeline.
enum PropBit : unsigned {
    kPropX = 1,
    kPropY = 2,
    kPropScaleX = 4,
    kPropScaleY = 8,
    kPropRotation = 16,
    kPropAlpha = 32,
    kPropVisible = 64,
};

class Clip : public std::enable_shared_from_this<Clip> {
  public:
    struct Private {};  // construction goes through Stage
    Clip(Private, Stage& stage, std::shared_ptr<GameContext> context,
         std::shared_ptr<const Symbol> symbol, std::shared_ptr<const Graphic> graphic);
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // Identity
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& className() const;
    const std::string& symbolId() const;
    const Symbol* symbol() const { return symbol_.get(); }
    const Graphic* graphic() const { return graphic_.get(); }
    Stage& stage() const { return *stage_; }
    const std::shared_ptr<GameContext>& context() const { return context_; }
    Behaviour* behaviour() const { return behaviour_.get(); }
    template <class T>
    T* behaviourAs() const {
        return dynamic_cast<T*>(behaviour_.get());
    }

    // Tree
    Clip* parent() const { return parent_; }
    const std::vector<ClipPtr>& children() const { return children_; }
    ClipPtr child(std::string_view name) const;
    ClipPtr childAt(size_t index) const;
    // A path of names joined by '.'.
    ClipPtr find(std::string_view path) const;
    void addChild(const ClipPtr& child);
    void addChildAt(const ClipPtr& child, size_t index);
    void removeChild(const ClipPtr& child);
    void removeFromParent();
    int childIndex(const Clip& child) const;
    bool contains(const Clip& other) const;  // self or a descendant
    bool onStage() const;
    bool isTimelineChild() const { return layer_ >= 0; }
    // Plain art placed by a timeline or a picture: it draws and takes hits for its parent, but
    // is never an input target itself.
    bool isShape() const { return !symbol_ && graphic_; }

    // Timeline
    int currentFrame() const { return frame_; }
    int totalFrames() const { return symbol_ ? symbol_->frameCount : 1; }
    std::string currentLabel() const;
    bool isPlaying() const { return playing_; }
    void play();
    void stop();
    void gotoAndStop(int frame);
    bool gotoAndStop(std::string_view label);
    bool gotoAndStop(int frame, std::string_view scene);
    void gotoAndPlay(int frame);
    bool gotoAndPlay(std::string_view label);
    bool gotoAndPlay(int frame, std::string_view scene);
    void nextFrame();
    void prevFrame();
    // One frame of playing: the frame after, wrapping to 1 after the last.
    void advance();

    // Display properties
    double x() const { return props_.x; }
    double y() const { return props_.y; }
    double scaleX() const { return props_.scaleX; }
    double scaleY() const { return props_.scaleY; }
    double rotation() const { return props_.rotation; }
    double alpha() const { return props_.alpha; }
    bool visible() const { return props_.visible; }
    const DisplayProps& props() const { return props_; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double v);
    void setAlpha(double v);
    void setVisible(bool v);
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);
    unsigned codeSetProps() const { return codeSet_; }

    std::optional<ColorMatrix> filter() const {
        return filter_ ? std::optional<ColorMatrix>(*filter_) : std::nullopt;
    }
    bool hasFilter() const { return filter_ != nullptr; }
    void setFilter(std::optional<ColorMatrix> m);
    const ColorOffset& colorOffset() const { return colorOffset_; }
    void setColorOffset(ColorOffset o);

    // Input flags
    bool pressable() const { return pressable_; }
    void setPressable(bool v) { pressable_ = v; }
    bool childrenPressable() const { return childrenPressable_; }
    void setChildrenPressable(bool v) { childrenPressable_ = v; }
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v);

    // Geometry
    Matrix localMatrix() const;
    Matrix globalMatrix() const;
    Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
    Point globalToLocal(Point p) const;
    // Bounds of the content and all children (hidden or not), in the coordinates of `space`
    // (null: stage coordinates). Empty when there is no content.
    std::optional<Rect> boundsIn(const Clip* space) const;
    std::optional<Rect> globalBounds() const { return boundsIn(nullptr); }
    // True where the clip's own art (not its children) covers the stage point.
    bool artCovers(Point stagePoint) const;

    // Pointer listeners, identified by name per event (registering twice changes nothing).
    // An owner other than this clip ties the listener's life to that clip (a game root).
    void on(PointerEvent event, std::string handlerName, PointerHandler handler,
            std::weak_ptr<Clip> owner = {});
    void off(PointerEvent event, std::string_view handlerName);
    bool hasListener(PointerEvent event, std::string_view handlerName) const;
    bool hasListenerFor(PointerEvent event) const;
    // Delivers to this clip's listeners (a snapshot; each checked for removal and owner).
    void dispatch(PointerEvent event, const PointerInfo& info);
    // Drops every listener whose owner lies inside `subtree`.
    void dropListenersOwnedBy(const Clip& subtree);

  private:
    friend class Stage;
    struct Listener {
        PointerEvent event;
        std::string name;
        std::shared_ptr<PointerHandler> handler;
        std::weak_ptr<Clip> owner;
        bool hasOwner;
    };

    void construct();
    void arrive(int frame);
    void runInitialActions();
    void runFrameActions(int frame);
    void runAction(const Action& a);
    Clip* actionBase(const ActionTarget& t);
    // Removes children off the frame, updates those in their span, constructs new ones.
    std::vector<ClipPtr> syncChildren();
    void applyAuthored(const Layer& layer, int keyIndex, int frame);
    void setProp(double DisplayProps::*field, PropBit bit, double v);
    std::optional<Rect> contentBounds(const Matrix& m) const;
    void markDirty() const;
    void attach(const ClipPtr& child, size_t index);
    size_t timelineInsertIndex(int layer) const;

    Stage* stage_;
    std::shared_ptr<GameContext> context_;
    std::shared_ptr<const Symbol> symbol_;
    std::shared_ptr<const Graphic> graphic_;
    std::unique_ptr<Behaviour> behaviour_;
    std::string name_;
    Clip* parent_ = nullptr;  // not owning; cleared when the parent goes
    std::vector<ClipPtr> children_;
    std::vector<ClipPtr> initialChildren_;  // children whose first-frame actions are pending

    int frame_ = 1;
    bool playing_ = true;
    bool initialPending_ = true;
    int layer_ = -1;                               // timeline children: their layer and span
    std::vector<std::pair<int, int>> shownSpans_;  // (layer, span) shown on the current frame
    int span_ = -1;
    long long createdTick_ = 0;

    DisplayProps props_;
    unsigned codeSet_ = 0;
    std::unique_ptr<const ColorMatrix> filter_;  // boxed: most clips have none
    ColorOffset colorOffset_;
    bool pressable_ = true;
    bool childrenPressable_ = true;
    bool buttonMode_ = false;

    std::vector<Listener> listeners_;
};

// A weak handle to a clip. Every operation on a handle whose clip is gone (or was never found)
// does nothing, and every query gives a neutral answer (0, false, "").
class ClipRef {
  public:
    ClipRef() = default;
    ClipRef(const ClipPtr& clip) : clip_(clip) {}              // NOLINT: implicit on purpose
    ClipRef(const std::weak_ptr<Clip>& clip) : clip_(clip) {}  // NOLINT

    ClipPtr lock() const { return clip_.lock(); }
    explicit operator bool() const { return !clip_.expired(); }
    bool operator==(const ClipRef& o) const { return lock() == o.lock(); }

    ClipRef child(std::string_view name) const;
    ClipRef find(std::string_view path) const;
    ClipRef parent() const;
    std::string name() const;

    void play() const;
    void stop() const;
    void gotoAndStop(int frame) const;
    void gotoAndStop(std::string_view label) const;
    void gotoAndStop(int frame, std::string_view scene) const;
    void gotoAndPlay(int frame) const;
    void gotoAndPlay(std::string_view label) const;
    void gotoAndPlay(int frame, std::string_view scene) const;
    void nextFrame() const;
    void prevFrame() const;
    int currentFrame() const;
    int totalFrames() const;
    std::string currentLabel() const;
    bool isPlaying() const;

    double x() const;
    double y() const;
    double scaleX() const;
    double scaleY() const;
    double rotation() const;
    double alpha() const;
    bool visible() const;
    double width() const;
    double height() const;
    void setX(double v) const;
    void setY(double v) const;
    void setScaleX(double v) const;
    void setScaleY(double v) const;
    void setRotation(double v) const;
    void setAlpha(double v) const;
    void setVisible(bool v) const;
    void setWidth(double v) const;
    void setHeight(double v) const;

    bool buttonMode() const;
    void setButtonMode(bool v) const;
    bool pressable() const;
    void setPressable(bool v) const;
    void setChildrenPressable(bool v) const;
    void setFilter(std::optional<ColorMatrix> m) const;

  private:
    std::weak_ptr<Clip> clip_;
};

// The overlap test of the games: the boxes of two clips in stage coordinates intersect.
// Visibility and alpha do not matter; a clip without content overlaps nothing.
bool overlaps(const ClipRef& a, const ClipRef& b);

}  // namespace engine
