#pragma once
// The real window, through SDL2.
#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace engine {

struct SdlWindowOptions {
    std::string title = "Tidy Town";
    std::optional<WindowSize> size;  // default: the largest that fits the display
    bool fullscreen = false;
};

class SdlWindow : public Window {
public:
    // Opens the window; nothing (with the reason in `error`) when there is no display.
    static std::unique_ptr<SdlWindow> open(const SdlWindowOptions& options, std::string& error);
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
    // Uploads the whole picture, or only `changed` of it when the texture holds the last one.
    void show(const Bitmap& frame, const std::vector<PixelRect>* changed);
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
