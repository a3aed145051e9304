#pragma once
// Definitions: what a package holds. Symbols (library clips) with their timelines, the art and
// texts their layers place, and the frame actions. Immutable once built.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip/bitmap.h"
#include "engine/clip/geometry.h"

namespace engine {

// Alpha coverage of a piece of art over its box, sampled on a grid; used for hit tests.
struct HitMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;  // width * height samples, row after row
    // p is in the art's own coordinates; box is the art's box.
    bool covers(Point p, const Rect& box) const;
};

// A graphic's hit mask, made when a hit test first needs it and then kept: loading a package
// rasterises none. It holds either a ready mask or what makes one; empty, or a maker that
// gives none, means the whole box takes hits. Copies share the one mask.
class HitMaskRef {
  public:
    using Make = std::function<std::shared_ptr<const HitMask>()>;
    HitMaskRef() = default;
    HitMaskRef(std::shared_ptr<const HitMask> ready);  // NOLINT: a ready mask stands in for one
    explicit HitMaskRef(Make make);
    // The mask (made now if not yet), or null.
    const HitMask* get() const;
    const HitMask* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    struct Lazy {
        Make make;
        std::once_flag once;
        std::shared_ptr<const HitMask> mask;
    };
    std::shared_ptr<Lazy> lazy_;
};

struct TextStyle {
    std::string font = "Comic Neue";
    double size = 24;
    uint32_t color = 0x3d2c4eff;  // RRGGBBAA
    bool bold = true;
    std::string align = "left";  // left, center, right
};

enum class GraphicKind { Box, Art, Text, Picture };

// Content drawn by a clip before its children.
struct Graphic {
    GraphicKind kind = GraphicKind::Box;
    Rect box;                     // the content's extent in its own coordinates
    uint32_t color = 0x808080ff;  // boxes: fill colour, RRGGBBAA
    std::string art;              // art: "file.svg" or "file.svg#element-id"; pictures: address
    std::shared_ptr<const Bitmap> picture;  // pictures: the decoded pixels, box = (0, 0, w, h)
    std::string text;                       // texts
    TextStyle style;
    HitMaskRef mask;  // absent: the whole box takes hits
    bool covers(Point local) const {
        if (!box.contains(local)) return false;
        const HitMask* m = mask.get();
        return !m || m->covers(local, box);
    }
};

struct DisplayProps {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
};

// What one keyframe of a layer places: an instance of a symbol, or a graphic.
struct Element {
    std::string symbol;                      // symbol id; empty for a graphic
    std::shared_ptr<const Graphic> graphic;  // set for a graphic
    std::string name;                        // instance name, may be empty
    DisplayProps props;
    bool tween = false;  // interpolate the properties towards the next keyframe of the span
};

struct Keyframe {
    int frame = 1;
    std::optional<Element> element;  // empty keyframe: nothing placed from here on
    int span = -1;                   // keyframes of one span share the index of its first key
};

struct Layer {
    std::string name;
    std::vector<Keyframe> keys;  // sorted by frame
    // The keyframe in force at a frame, or null.
    const Keyframe* keyAt(int frame, int* index = nullptr) const;
};

// Transition request carried by a frame action; the motion module runs it.
struct TransitionSpec {
    std::string kind = "fade";  // fade, zoom, fly, photo
    bool in = true;
    double duration = 1.0;  // seconds
    std::string easing;     // "", strong, elastic, bounce
    int startPoint = 0;     // fly: keypad start point 1..9
};

enum class ActionOp {
    Stop,
    Play,
    GotoAndStop,
    GotoAndPlay,
    NextFrame,
    PrevFrame,
    Call,         // call a game-root method by name now
    CallLater,    // ... or after delayMs
    StopChannel,  // stop a game-root sound channel by name
    Show,
    Hide,
    Transition,
};

enum class TargetBase { Self, Parent, Root };

struct ActionTarget {
    TargetBase base = TargetBase::Self;
    std::string path;  // child names from the base, joined by '.'; empty = the base itself
};

struct Action {
    ActionOp op = ActionOp::Stop;
    ActionTarget target;
    int frame = 0;      // go-to by number when label is empty
    std::string label;  // go-to by label
    std::string scene;  // go-to by number within this scene
    std::string name;   // method or channel name
    int delayMs = 0;    // CallLater
    TransitionSpec transitionSpec;

    static Action make(ActionOp op, ActionTarget t = {}) {
        Action a;
        a.op = op;
        a.target = std::move(t);
        return a;
    }
    static Action stop(ActionTarget t = {}) { return make(ActionOp::Stop, std::move(t)); }
    static Action play(ActionTarget t = {}) { return make(ActionOp::Play, std::move(t)); }
    static Action gotoAndStop(int frame, ActionTarget t = {});
    static Action gotoAndStop(std::string label, ActionTarget t = {});
    static Action gotoAndPlay(int frame, ActionTarget t = {});
    static Action gotoAndPlay(std::string label, ActionTarget t = {});
    static Action nextFrame(ActionTarget t = {}) { return make(ActionOp::NextFrame, std::move(t)); }
    static Action prevFrame(ActionTarget t = {}) { return make(ActionOp::PrevFrame, std::move(t)); }
    static Action call(std::string method, int delayMs = 0);
    static Action stopChannel(std::string channel);
    static Action show(ActionTarget t) { return make(ActionOp::Show, std::move(t)); }
    static Action hide(ActionTarget t) { return make(ActionOp::Hide, std::move(t)); }
    static Action transition(TransitionSpec spec, ActionTarget t = {});
};

struct FrameLabel {
    std::string name;
    int frame = 1;
};

struct Scene {
    std::string name;
    int firstFrame = 1;
};

struct Symbol {
    std::string id;
    std::string className;  // optional library class name
    int frameCount = 1;
    std::vector<FrameLabel> labels;  // sorted by frame
    std::vector<Scene> scenes;       // sorted by first frame
    std::vector<Layer> layers;       // bottom first
    std::map<int, std::vector<Action>> actions;

    std::optional<int> labelFrame(std::string_view label) const;
    // The latest label at or before the frame, or "".
    std::string labelAt(int frame) const;
    std::optional<int> sceneFrame(std::string_view scene, int frameInScene) const;
    const std::vector<Action>* actionsAt(int frame) const;
};

// All the symbols of one package, by id.
class Library {
  public:
    void add(std::shared_ptr<const Symbol> symbol);
    std::shared_ptr<const Symbol> find(std::string_view id) const;
    const std::map<std::string, std::shared_ptr<const Symbol>, std::less<>>& symbols() const {
        return symbols_;
    }

  private:
    std::map<std::string, std::shared_ptr<const Symbol>, std::less<>> symbols_;
};

// Builds a symbol in code; the package loader uses it too.
class SymbolBuilder {
  public:
    explicit SymbolBuilder(std::string id);
    SymbolBuilder& className(std::string name);
    SymbolBuilder& frames(int count);
    SymbolBuilder& label(int frame, std::string name);
    SymbolBuilder& scene(std::string name, int firstFrame);
    SymbolBuilder& action(int frame, Action action);
    // Adds a layer above the others and returns its index.
    int layer(std::string name = {});
    SymbolBuilder& place(int layer, int frame, Element element);
    SymbolBuilder& clear(int layer, int frame);
    // Sorts keyframes and labels, works out the spans, and freezes the symbol. The frame count
    // is at least the last frame that anything names.
    std::shared_ptr<const Symbol> build();

  private:
    Symbol s_;
};

// Small helpers for building elements in code.
Element instance(std::string symbol, std::string name, DisplayProps props = {});
Element box(Rect r, uint32_t color = 0x808080ff, std::string name = {}, DisplayProps props = {});

}  // namespace engine
