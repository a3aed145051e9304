#pragma once
// The app's loop: window events become the stage's pointer and key input, the stage's clock
// follows real time (24 frame ticks a second), and the screen is drawn only when something
// changed. Between passes the loop sleeps in the window's wait until the stage next has
// something due or an event comes: a still app takes no time.
#include <chrono>
#include <deque>
#include <functional>
#include <string>

#include "engine/platform/app_control.h"
#include "engine/platform/window.h"
#include "engine/stage/stage.h"

namespace engine {

class FrameLoop {
  public:
    // Draws the stage into a picture of the layout size.
    using Draw = std::function<void(Bitmap& target)>;
    // Microseconds since the loop started; real time unless a test gives its own.
    using Clock = std::function<int64_t()>;

    FrameLoop(Stage& stage, Window& window, AppControl& app, int layoutW, int layoutH, Draw draw,
              Clock clock = {});

    // Runs until the app quits or the window closes.
    void run();
    // One pass: events, time, drawing. Returns false once the loop should end.
    bool step();
    // Called once per pass, before the clock advances (background loaders deliver here).
    std::function<void()> beforeStep;
    // While this says so, the loop wakes at every frame tick even when the stage is still
    // (work in the background that beforeStep delivers).
    std::function<bool()> keepAwake;
    // Draws only what changed and returns those areas (none: nothing changed); used instead of
    // the draw given at construction when set.
    std::function<std::vector<PixelRect>(Bitmap& target)> drawChanges;

    // The longest the loop sleeps when nothing at all is due.
    static constexpr int kIdleWaitMs = 500;
    // How long the loop would sleep now.
    int sleepMs() const;
    // While this says true (a save dialog is open), pointer and key input is kept back and
    // reaches the stage in its order once it says false; drawing, the clock and closing go on.
    std::function<bool()> holdInput;

    int framesDrawn() const { return frames_; }

    // With TT_FIRST_FRAME set in the environment, the loop writes "first frame at N" to the
    // standard error once its first frame is on the screen, N being the steady clock's
    // nanoseconds (CLOCK_MONOTONIC, as a parent process sees it); set to "quit", it then ends.
    // The start-up benchmark times the app's start by it.
    static constexpr const char* kFirstFrameVariable = "TT_FIRST_FRAME";

  private:
    void handle(const WindowEvent& e);
    void deliverInput(const WindowEvent& e);
    std::deque<WindowEvent> heldInput_;

    Stage& stage_;
    Window& window_;
    AppControl& app_;
    int layoutW_, layoutH_;
    Draw draw_;
    Clock clock_;
    Bitmap frame_;
    Letterbox box_;
    bool needsPresent_ = true;
    std::vector<PixelRect> changes_;  // drawn since the last present
    bool closed_ = false;
    int frames_ = 0;
    CursorState lastCursor_;
    bool cursorSent_ = false;
    bool firstShown_ = false;
    std::string firstFrame_;  // the value of TT_FIRST_FRAME
};

}  // namespace engine
