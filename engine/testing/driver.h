#pragma once
// Drives a stage the way a player does, for the games' tests: presses, moves and releases at
// points or over named clips, rubbing with a carried tool, and the passing of time.
#include <optional>
#include <string_view>

#include "engine/stage/stage.h"

namespace engine {

class Driver {
public:
    explicit Driver(Stage& stage) : stage_(stage) {}

    // Points in stage (window) coordinates.
    void press(Point p) { stage_.pointerDown(p); }
    void release(Point p) { stage_.pointerUp(p); }
    void move(Point p) { stage_.pointerMove(p); }
    void click(Point p);

    // A point given in a clip's coordinates (for instance the play area's), in stage ones.
    static Point toStage(const ClipRef& space, Point p);
    // The centre of a clip's bounds in stage coordinates; nothing when it has no bounds.
    static std::optional<Point> centre(const ClipRef& clip);

    // Over a clip's centre; false (and nothing happens) when the clip is missing or empty.
    bool pressOn(const ClipRef& clip);
    bool releaseOn(const ClipRef& clip);
    bool moveOver(const ClipRef& clip);
    bool clickOn(const ClipRef& clip);
    // The same, by a path of names from a base clip ("zoomset01.ss1.ss1").
    bool clickOn(const ClipRef& base, std::string_view path) { return clickOn(base.find(path)); }
    bool pressOn(const ClipRef& base, std::string_view path) { return pressOn(base.find(path)); }

    // Moves the pointer `moves` times so that the centre of `tip` (inside the carried clip that
    // follows the pointer) lies over the centre of `target`, nudging by a unit between moves
    // so that each move is a real one. Returns the moves made (0 when a clip is missing).
    int rub(const ClipRef& tip, const ClipRef& target, int moves);
    // Moves the pointer so that the tip lies over the target once.
    bool bringTip(const ClipRef& tip, const ClipRef& target);

    void advanceMs(double ms) { stage_.advanceMs(ms); }
    void advanceTicks(int n) { stage_.advanceTicks(n); }
    Stage& stage() { return stage_; }

private:
    std::optional<Point> tipAim(const ClipRef& tip, const ClipRef& target) const;
    Stage& stage_;
};

}  // namespace engine
