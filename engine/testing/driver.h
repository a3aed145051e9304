#pragma once
// Drives a stage the way a player's hand does, for the games' tests: the pointer moves to a
// point before it presses or releases there (so roll-over and pointer-out come first, as from a
// real window), drags and rubs are paths of moves, and time passes. Touch taps, which reach a
// point without moving there, have calls of their own.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/stage/stage.h"

namespace engine {

class Driver {
  public:
    explicit Driver(Stage& stage) : stage_(stage) {}

    // Points in stage (window) coordinates. Press and release first move the pointer to the
    // point, unless it already stands exactly there (a window sends no move then either).
    void press(Point p);
    void release(Point p);
    void move(Point p) { stage_.pointerMove(p); }
    void click(Point p);
    // Moves through each point of the path in turn, one move event per point.
    void moveAlong(const std::vector<Point>& path);
    // Moves from where the pointer stands to `p` in `steps` even moves (at least one).
    void moveTo(Point p, int steps = 1);
    // Presses at `from`, moves to `to` in `steps` even moves, and releases there.
    void drag(Point from, Point to, int steps = 8);

    // A finger: pressing and releasing where the pointer has not moved to.
    void touchPress(Point p) { stage_.pointerDown(p); }
    void touchRelease(Point p) { stage_.pointerUp(p); }
    void touchTap(Point p);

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
    // Moves to `p` unless the pointer already stands there.
    void reach(Point p);
    std::optional<Point> tipAim(const ClipRef& tip, const ClipRef& target) const;
    Stage& stage_;
};

}  // namespace engine
