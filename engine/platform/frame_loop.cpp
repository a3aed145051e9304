/*
 * Drives the stage from window events and a clock, and shows its picture in the window. Each step
 * first delivers input held back earlier, then takes the window's events, advances the stage,
 * updates the cursor, draws if the stage is dirty and presents what was drawn. run repeats step
 * and sleeps in between for as long as sleepMs allows. Pointer positions pass through box_, the
 * letterbox that maps the window to the fixed layout, so it is recomputed on each resize.
 */
#include "engine/platform/frame_loop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

// The smaller ratio wins so that the whole layout fits, and the rest is split evenly. A layout of
// 800x600 in a window of 1600x900 gives min(2, 1.5) = 1.5, with offsets of 200 and 0. Sizes of
// zero or less return the default Letterbox, which avoids a division by zero.
Letterbox Letterbox::fit(int layoutW, int layoutH, int windowW, int windowH) {
    Letterbox b;
    if (layoutW <= 0 || layoutH <= 0 || windowW <= 0 || windowH <= 0) return b;
    b.scale =
        std::min(static_cast<double>(windowW) / layoutW, static_cast<double>(windowH) / layoutH);
    b.offsetX = (windowW - layoutW * b.scale) / 2;
    b.offsetY = (windowH - layoutH * b.scale) / 2;
    return b;
}

std::optional<WindowSize> parseWindowSize(const std::string& text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    const char* b = text.data();
    auto r1 = std::from_chars(b, b + x, w);
    auto r2 = std::from_chars(b + x + 1, b + text.size(), h);
    // Both numbers must use up their whole part of the text: "1280x720" passes, while
    // "1280x720x2", "1280x 720" and "x720" do not. A number too big for int is reported in ec.
    if (r1.ec != std::errc() || r1.ptr != b + x || r2.ec != std::errc() ||
        r2.ptr != b + text.size()) {
        return std::nullopt;
    }
    if (w < 100 || h < 100 || w > 16384 || h > 16384) return std::nullopt;
    return WindowSize{w, h};
}

WindowSize windowSizeLimit(std::optional<WindowSize> largestDisplay) {
    if (!largestDisplay || largestDisplay->width <= 0 || largestDisplay->height <= 0) {
        return kWindowSizeLimit;
    }
    return *largestDisplay;
}

FrameLoop::FrameLoop(Stage& stage, Window& window, AppControl& app, int layoutW, int layoutH,
                     Draw draw, Clock clock)
    : stage_(stage),
      window_(window),
      app_(app),
      layoutW_(layoutW),
      layoutH_(layoutH),
      draw_(std::move(draw)),
      clock_(std::move(clock)),
      frame_(layoutW, layoutH) {
    if (const char* report = std::getenv(kFirstFrameVariable)) firstFrame_ = report;
    // Without a given clock, time counts from zero at construction.
    if (!clock_) {
        const auto start = std::chrono::steady_clock::now();
        clock_ = [start] {
            return std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - start)
                .count();
        };
    }
    box_ = Letterbox::fit(layoutW_, layoutH_, window_.width(), window_.height());
    // Makes the first step draw even if nothing on the stage has changed yet.
    stage_.markDirty();
}

void FrameLoop::handle(const WindowEvent& e) {
    switch (e.type) {
        case WindowEvent::Type::PointerDown:
        case WindowEvent::Type::PointerUp:
        case WindowEvent::Type::PointerMove:
        case WindowEvent::Type::KeyDown:
            // Input also queues while older input is still held, even if holdInput has just turned
            // false; otherwise a new click could overtake an earlier one.
            if (!heldInput_.empty() || (holdInput && holdInput())) {
                heldInput_.push_back(e);
            } else {
                deliverInput(e);
            }
            break;
        case WindowEvent::Type::Resized:
            // The layout stays as it was computed at start-up; the picture is scaled.
            box_ = Letterbox::fit(layoutW_, layoutH_, window_.width(), window_.height());
            needsPresent_ = true;
            break;
        case WindowEvent::Type::Exposed:
            needsPresent_ = true;
            break;
        case WindowEvent::Type::Quit:
            closed_ = true;
            break;
    }
}

void FrameLoop::deliverInput(const WindowEvent& e) {
    switch (e.type) {
        case WindowEvent::Type::PointerDown:
            stage_.pointerDown(box_.toLayout(e.position), e.button);
            break;
        case WindowEvent::Type::PointerUp:
            stage_.pointerUp(box_.toLayout(e.position), e.button);
            break;
        case WindowEvent::Type::PointerMove:
            stage_.pointerMove(box_.toLayout(e.position));
            break;
        case WindowEvent::Type::KeyDown:
            stage_.keyDown(e.key);
            break;
        default:
            break;
    }
}

bool FrameLoop::step() {
    // Input kept back while a dialog was open, in its order; an answer it brings may hold again.
    while (!heldInput_.empty() && !(holdInput && holdInput())) {
        // Copied and removed before delivery, so the queue is already consistent when the stage
        // reacts to it.
        const WindowEvent e = heldInput_.front();
        heldInput_.pop_front();
        deliverInput(e);
        if (app_.quitRequested()) return false;
    }
    while (auto e = window_.poll()) {
        // The event happens now: what fell due while it waited in the window's queue runs first.
        stage_.advanceTo(clock_());
        // Advancing the stage can itself lead to a quit; the event just taken is then dropped.
        if (closed_ || app_.quitRequested()) return false;
        handle(*e);
        if (closed_ || app_.quitRequested()) return false;
    }
    if (beforeStep) beforeStep();
    stage_.advanceTo(clock_());
    if (closed_ || app_.quitRequested()) return false;
    const CursorState c = stage_.cursor();
    // The first pass sends the cursor whatever it is, and later passes send it when one of the two
    // flags differs.
    if (!cursorSent_ || c.systemVisible != lastCursor_.systemVisible ||
        c.hand != lastCursor_.hand) {
        window_.setCursor(c);
        lastCursor_ = c;
        cursorSent_ = true;
    }
    if (stage_.dirty()) {
        stage_.clearDirty();
        // drawChanges names the areas it touched, so a present can be limited to them, and an
        // empty list leads to no present at all. draw_ names none, so the whole frame has to be
        // shown.
        if (drawChanges) {
            const std::vector<PixelRect> changed = drawChanges(frame_);
            changes_.insert(changes_.end(), changed.begin(), changed.end());
        } else {
            draw_(frame_);
            needsPresent_ = true;
        }
        ++frames_;
    }
    bool presented = false;
    // A full present covers the collected areas as well, so they are cleared with it.
    // needsPresent_ starts true, which makes the first present a full one.
    if (needsPresent_) {
        window_.present(frame_);
        needsPresent_ = false;
        changes_.clear();
        presented = true;
    } else if (!changes_.empty()) {
        window_.presentChanges(frame_, changes_);
        changes_.clear();
        presented = true;
    }
    // Tied to the first present, not the first draw, since drawing alone puts nothing on the
    // screen.
    if (presented && !firstShown_) {
        firstShown_ = true;
        if (!firstFrame_.empty()) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::fprintf(stderr, "first frame at %lld\n",
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stderr);
            if (firstFrame_ == "quit") return false;
        }
    }
    return true;
}

int FrameLoop::sleepMs() const {
    const int64_t now = clock_();
    std::optional<int64_t> due = stage_.nextDueUs();
    if (keepAwake && keepAwake()) {
        // The time of the next frame tick in microseconds. Multiplying before dividing keeps
        // rounding from adding up: at 24 ticks a second, tick 1 is at 41666 and tick 24 at exactly
        // 1000000.
        const int64_t tick = (stage_.tickCount() + 1) * 1000000LL / Stage::kFrameRate;
        due = due ? std::min(*due, tick) : tick;
    }
    if (!due) return kIdleWaitMs;
    // Rounded up to whole milliseconds, so the loop does not wake just before the due time and
    // spin. With now at 10000 and due at 41666, 31666 microseconds become 32 ms; a time already
    // past gives 0.
    return static_cast<int>(std::clamp<int64_t>((*due - now + 999) / 1000, 0, kIdleWaitMs));
}

void FrameLoop::run() {
    while (step()) {
        const int waitMs = sleepMs();
        // With a wait of 0 something is already due, so the next step follows at once and collects
        // any events itself.
        if (waitMs > 0) window_.wait(waitMs);
    }
}

}  // namespace engine
