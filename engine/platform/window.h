#pragma once
// The app's window: events in, pictures out. SdlWindow is the real one; FakeWindow serves the
// frame loop's tests.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/clip/bitmap.h"
#include "engine/clip/geometry.h"
#include "engine/stage/stage.h"

namespace engine {

struct WindowEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, Resized, Exposed, Quit };
    Type type = Type::Exposed;
    Point position;  // window pixels
    int button = 1;
    KeyEvent key;
    int width = 0, height = 0;  // Resized

    static WindowEvent of(Type t) {
        WindowEvent e;
        e.type = t;
        return e;
    }
    static WindowEvent pointer(Type t, Point p, int button = 1) {
        WindowEvent e = of(t);
        e.position = p;
        e.button = button;
        return e;
    }
    static WindowEvent resized(int w, int h) {
        WindowEvent e = of(Type::Resized);
        e.width = w;
        e.height = h;
        return e;
    }
};

class Window {
  public:
    virtual ~Window() = default;
    // The size of the window's drawable area in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual std::optional<WindowEvent> poll() = 0;
    // Sleeps until an event arrives or the time runs out.
    virtual void wait(int timeoutMs) = 0;
    // Shows a picture of the layout size, scaled to the window and letterboxed.
    virtual void present(const Bitmap& frame) = 0;
    // Shows the picture again where only `changed` differs from the one shown last.
    virtual void presentChanges(const Bitmap& frame, const std::vector<PixelRect>& changed) {
        (void)changed;
        present(frame);
    }
    virtual void setCursor(const CursorState& cursor) = 0;
};

// Where a picture of the layout size lands in a window of another size: uniformly scaled,
// centred, with bars on two sides.
struct Letterbox {
    double scale = 1, offsetX = 0, offsetY = 0;
    static Letterbox fit(int layoutW, int layoutH, int windowW, int windowH);
    Point toLayout(Point windowPoint) const {
        return {(windowPoint.x - offsetX) / scale, (windowPoint.y - offsetY) / scale};
    }
};

struct WindowSize {
    int width, height;
};
// "WxH" with both between 100 and 16384, or nothing.
std::optional<WindowSize> parseWindowSize(const std::string& text);
// The largest window asked for that is let through: the largest display's size, or
// kWindowSizeLimit when no display size is known.
inline constexpr WindowSize kWindowSizeLimit{3840, 2160};
WindowSize windowSizeLimit(std::optional<WindowSize> largestDisplay);
inline bool withinLimit(WindowSize size, WindowSize limit) {
    return size.width <= limit.width && size.height <= limit.height;
}

class FakeWindow : public Window {
  public:
    FakeWindow(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    std::optional<WindowEvent> poll() override {
        if (events.empty()) return std::nullopt;
        WindowEvent e = events.front();
        events.pop_front();
        if (e.type == WindowEvent::Type::Resized) {
            w_ = e.width;
            h_ = e.height;
        }
        return e;
    }
    void wait(int timeoutMs) override { waitedMs += timeoutMs; }
    void present(const Bitmap& frame) override {
        ++presented;
        last = frame;
    }
    void presentChanges(const Bitmap& frame, const std::vector<PixelRect>& changed) override {
        present(frame);
        lastChanges = changed;
    }
    void setCursor(const CursorState& c) override { cursor = c; }

    std::deque<WindowEvent> events;
    int presented = 0;
    long long waitedMs = 0;
    Bitmap last;
    std::vector<PixelRect> lastChanges;  // of the last presentChanges
    CursorState cursor;

  private:
    int w_, h_;
};

}  // namespace engine
