#pragma once
// The launcher lays its close button for an open game over the bottom-left corner of the play
// area: a square of side 0.11 H at x 0, y H - 0.11 H of an H pixels high window. A child who
// aims at a game control there closes the game instead. This check looks at one screen: every
// clip that takes presses, and every drop zone or hotspot, mapped to the window as the launcher
// places the play area (800 x 480 units scaled to the window's width and to its height under
// the 70 pixel ad band), must stay clear of that square enlarged by a margin, at 1280 x 720 and
// at 800 x 480.
//
// What counts, by a rule that knows no game:
// - a clip that takes presses: visible with all its ancestors, pressable, and in button mode or
//   with a press, release or click handler of its own (inside a clip whose children take no
//   presses, only that clip);
// - a drop zone or hotspot: a visible clip whose instance name contains "hit" (the levels'
//   zones and hotspots are named so), outside the carrier "dragMc" whose tip follows the hand.
//
// Each game keeps a table of the offenders known today (screen and clip path); a screen's check
// fails on an offender not in the table and on a table entry of that screen that no longer
// offends, so the table can only shrink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "engine/stage/stage.h"
#include "tests/support/live_clips.h"

namespace tt::test {

struct KnownCloseOffender {
    std::string screen;  // as the playthroughs name their screens ("park_level1_3_bubble")
    std::string path;    // of the clip from the game root ("sidePanelMc.toolSc1")
};

struct CloseOffender {
    std::string path;
    engine::Rect bounds;  // in play-area units
    std::string windows;  // the window sizes where it offends ("1280x720 800x480")
};

namespace close_button {

constexpr double kMargin = 8;   // window pixels around the square
constexpr double kAdBand = 70;  // the launcher's ad band above the play area
constexpr double kAreaW = 800, kAreaH = 480;

struct Window {
    double w, h;
    const char* name;
};
constexpr Window kWindows[] = {{1280, 720, "1280x720"}, {800, 480, "800x480"}};

// The close square with its margin, in window pixels.
inline engine::Rect square(const Window& win) {
    const double side = 0.11 * win.h;
    return {-kMargin, win.h - side - kMargin, side + 2 * kMargin, side + 2 * kMargin};
}

// Play-area bounds in window pixels, as the launcher scales the play area.
inline engine::Rect toWindow(const engine::Rect& r, const Window& win) {
    const double sx = win.w / kAreaW;
    const double sy = (win.h - kAdBand) / kAreaH;
    return {r.x * sx, kAdBand + r.y * sy, r.w * sx, r.h * sy};
}

inline bool meets(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

inline bool namesAZone(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("hit") != std::string::npos;
}

// Visits the visible clips below `c`: `pressesHere` tells whether presses still reach them as
// themselves (false inside a clip whose children take none).
template <class Fn>
void visit(const engine::ClipPtr& c, const std::string& path, bool pressesHere, Fn&& fn) {
    if (!c || !c->visible()) return;
    if (c->name() == "dragMc") return;
    fn(*c, path, pressesHere);
    const bool below = pressesHere && c->childrenPressable();
    for (const auto& k : c->children()) {
        if (k->isShape()) continue;
        visit(k, path.empty() ? k->name() : path + "." + k->name(), below, fn);
    }
}

}  // namespace close_button

// The clips of the screen under the close button. `area` is the play area holding `root`.
inline std::vector<CloseOffender> underCloseButton(const engine::ClipPtr& root,
                                                   const engine::ClipPtr& area) {
    namespace cb = close_button;
    std::vector<CloseOffender> found;
    if (!root || !area) return found;
    cb::visit(root, "", true, [&](const engine::Clip& c, const std::string& path, bool presses) {
        if (path.empty()) return;
        const bool counts = (presses && takesPresses(c)) || cb::namesAZone(c.name());
        if (!counts) return;
        const auto b = c.boundsIn(area.get());
        if (!b || b->w <= 0 || b->h <= 0) return;
        std::string windows;
        for (const auto& win : cb::kWindows) {
            if (cb::meets(cb::toWindow(*b, win), cb::square(win))) {
                windows += windows.empty() ? win.name : std::string(" ") + win.name;
            }
        }
        if (!windows.empty()) found.push_back({path, *b, windows});
    });
    return found;
}

// Checks one screen against the game's table of known offenders (see the top of the file).
inline void checkCloseButton(const std::string& game, const std::string& screen,
                             const engine::ClipPtr& root, const engine::ClipPtr& area,
                             const std::vector<KnownCloseOffender>& known) {
    const auto found = underCloseButton(root, area);
    for (const auto& o : found) {
        const bool isKnown = std::any_of(known.begin(), known.end(), [&](const auto& k) {
            return k.screen == screen && k.path == o.path;
        });
        if (isKnown) continue;
        std::ostringstream line;
        line << "under the close button: " << game << ", " << screen << ", " << o.path << ", ("
             << o.bounds.x << ", " << o.bounds.y << ", " << o.bounds.w << " x " << o.bounds.h
             << ") at " << o.windows;
        ADD_FAILURE() << line.str();
    }
    for (const auto& k : known) {
        if (k.screen != screen) continue;
        const bool still = std::any_of(found.begin(), found.end(),
                                       [&](const auto& o) { return o.path == k.path; });
        if (!still) {
            ADD_FAILURE() << "no longer under the close button (take it off the table): " << game
                          << ", " << screen << ", " << k.path;
        }
    }
}

}  // namespace tt::test
