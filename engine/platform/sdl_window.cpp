#include "engine/platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/audio/quiet_stderr.h"

namespace engine {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    bool pendingWake = false;

    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (arrow) SDL_FreeCursor(arrow);
        if (hand) SDL_FreeCursor(hand);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// SDL's drivers that show nothing; used only when SDL_VIDEODRIVER names them.
bool invisibleDriverUnasked(const char* driver) {
    const std::string name = lowered(driver ? driver : "");
    if (name != "offscreen" && name != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || lowered(asked).find(name) == std::string::npos;
}

std::optional<WindowSize> largestDisplay() {
    std::optional<WindowSize> largest;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        if (!largest) largest = WindowSize{0, 0};
        largest->width = std::max(largest->width, bounds.w);
        largest->height = std::max(largest->height, bounds.h);
    }
    return largest;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const SdlWindowOptions& options, std::string& error,
                                           Failure* failure) {
    const auto fail = [&](Failure kind, std::string message) {
        error = std::move(message);
        if (failure) *failure = kind;
        return nullptr;
    };
    // Touches arrive as the primary button, through SDL's own mouse events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    int initialised = 0;
    {
        // The display libraries' probing lines stay off the terminal; the reason is said below.
        QuietStderr quiet;
        initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (initialised != 0) {
        return fail(Failure::noDisplay,
                    std::string("no display to open a window on (") + SDL_GetError() + ")");
    }
    auto impl = std::make_unique<Impl>();
    if (invisibleDriverUnasked(SDL_GetCurrentVideoDriver())) {
        return fail(Failure::noDisplay,
                    "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)");
    }
    const WindowSize limit = windowSizeLimit(largestDisplay());
    WindowSize size = options.preferred;
    if (options.size) {
        if (!withinLimit(*options.size, limit)) {
            return fail(Failure::sizeTooLarge,
                        "--size " + std::to_string(options.size->width) + "x" +
                            std::to_string(options.size->height) + " is larger than the screen (" +
                            std::to_string(limit.width) + "x" + std::to_string(limit.height) + ")");
        }
        size = *options.size;
    } else {
        SDL_Rect usable;
        if (options.fit && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            size = options.fit(usable.w, usable.h);
        }
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.fullscreen) {
        // Made as large as the display at its corner: without a window manager nothing would
        // enlarge a smaller window, and the play area would be cropped.
        flags = SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(0, &bounds) == 0) {
            size = {bounds.w, bounds.h};
            x = bounds.x;
            y = bounds.y;
        }
    }
    impl->window = SDL_CreateWindow(options.title.c_str(), x, y, size.width, size.height, flags);
    if (!impl->window) {
        return fail(Failure::other, std::string("cannot open a window (") + SDL_GetError() + ")");
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        return fail(Failure::other,
                    std::string("cannot draw into the window (") + SDL_GetError() + ")");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    impl->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

int SdlWindow::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return h;
}

namespace {
KeyEvent keyOf(const SDL_KeyboardEvent& k) {
    KeyEvent e;
    e.code = static_cast<int>(k.keysym.sym);
    e.name = SDL_GetKeyName(k.keysym.sym);
    switch (k.keysym.sym) {
        case SDLK_AC_BACK:
        case SDLK_ESCAPE:  // the desktop's Back key
            e.key = Key::Back;
            break;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            e.key = Key::Menu;
            break;
        case SDLK_AC_SEARCH:
            e.key = Key::Search;
            break;
        default:
            e.key = Key::Other;
    }
    return e;
}
}  // namespace

std::optional<WindowEvent> SdlWindow::poll() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        WindowEvent e;
        switch (ev.type) {
            case SDL_QUIT:
                e.type = WindowEvent::Type::Quit;
                return e;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                e.type = ev.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown
                                                        : WindowEvent::Type::PointerUp;
                e.position = {static_cast<double>(ev.button.x), static_cast<double>(ev.button.y)};
                e.button = ev.button.button == SDL_BUTTON_LEFT ? 1 : 3;
                return e;
            case SDL_MOUSEMOTION:
                // Every motion is one move: rubbing counts them.
                e.type = WindowEvent::Type::PointerMove;
                e.position = {static_cast<double>(ev.motion.x), static_cast<double>(ev.motion.y)};
                return e;
            case SDL_KEYDOWN:
                if (ev.key.repeat) break;
                e.type = WindowEvent::Type::KeyDown;
                e.key = keyOf(ev.key);
                return e;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    e.type = WindowEvent::Type::Resized;
                    e.width = width();
                    e.height = height();
                    return e;
                }
                if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    e.type = WindowEvent::Type::Exposed;
                    return e;
                }
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

void SdlWindow::wait(int timeoutMs) {
    // Wakes for an event but leaves it queued for poll().
    if (SDL_WaitEventTimeout(nullptr, timeoutMs) == 1) return;
}

void SdlWindow::present(const Bitmap& frame) {
    if (frame.empty()) return;
    if (!impl_->texture || impl_->textureW != frame.width || impl_->textureH != frame.height) {
        if (impl_->texture) SDL_DestroyTexture(impl_->texture);
        impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
        impl_->textureW = frame.width;
        impl_->textureH = frame.height;
    }
    if (!impl_->texture) return;
    SDL_UpdateTexture(impl_->texture, nullptr, frame.pixels.data(), frame.width * 4);
    const Letterbox b = Letterbox::fit(frame.width, frame.height, width(), height());
    SDL_Rect dst{static_cast<int>(b.offsetX), static_cast<int>(b.offsetY),
                 static_cast<int>(frame.width * b.scale + 0.5),
                 static_cast<int>(frame.height * b.scale + 0.5)};
    SDL_SetRenderDrawColor(impl_->renderer, 0x3d, 0x2c, 0x4e, 255);
    SDL_RenderClear(impl_->renderer);
    SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, &dst);
    SDL_RenderPresent(impl_->renderer);
}

void SdlWindow::setCursor(const CursorState& cursor) {
    SDL_ShowCursor(cursor.systemVisible ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetCursor(cursor.hand ? impl_->hand : impl_->arrow);
}

}  // namespace engine
