#pragma once
// The real window, through SDL2.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace engine {

struct SdlWindowOptions {
    std::string title = "Tidy Town";
    std::optional<WindowSize> size;  // default: `fit` of the display's usable area
    // The size of a window without a size asked for: from the display's usable area, or
    // `preferred` when that is not known.
    std::function<WindowSize(int usableW, int usableH)> fit;
    WindowSize preferred{1280, 838};
    bool fullscreen = false;
};

class SdlWindow : public Window {
  public:
    enum class Failure { none, noDisplay, sizeTooLarge, other };
    // Opens the window; nothing, with the reason in `error` and its kind in *failure, when there
    // is no display (SDL's offscreen and dummy drivers count as none unless SDL_VIDEODRIVER
    // asks for them), when the size asked for is larger than the largest display, or when
    // the window cannot be made. Fullscreen, the window covers its display from the start,
    // with or without a window manager to enlarge it.
    static std::unique_ptr<SdlWindow> open(const SdlWindowOptions& options, std::string& error,
                                           Failure* failure = nullptr);
    ~SdlWindow() override;

    int width() const override;
    int height() const override;
    std::optional<WindowEvent> poll() override;
    void wait(int timeoutMs) override;
    void present(const Bitmap& frame) override;
    void presentChanges(const Bitmap& frame, const std::vector<PixelRect>& changed) override;
    void setCursor(const CursorState& cursor) override;

  private:
    struct Impl;
    // Copies the whole picture in, or only `changed` of it when the window holds the last one.
    void show(const Bitmap& frame, const std::vector<PixelRect>* changed);
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
