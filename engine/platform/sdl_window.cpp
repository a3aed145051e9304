#include "engine/platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "engine/audio/quiet_stderr.h"

namespace engine {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    // The window's own pixels; what was shown last is still in them unless they were remade.
    SDL_Surface* shown = nullptr;
    int shownW = 0, shownH = 0;
    SDL_Surface* stretched = nullptr;  // the frame scaled to a window of another size
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    bool pendingWake = false;
    // Writes each page of the window's new pixels once, beside the drawing of the first frame:
    // the first write to a page of the pixels shared with the display costs a page fault, and
    // there are a thousand of them in a 1280 x 838 window. Joined before SDL may remake them.
    std::thread firstTouch;

    void touched() {
        if (firstTouch.joinable()) firstTouch.join();
    }

    ~Impl() {
        touched();
        if (stretched) SDL_FreeSurface(stretched);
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
    // Frames are drawn in memory and copied into the window's own pixels, where only what
    // changed is sent on: no GPU pass over the whole window for every frame. The window
    // system's own shared pixels, without SDL first starting OpenGL to see whether a texture
    // would be faster (a tenth of a second before the first frame with a software OpenGL).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* pixels = SDL_GetWindowSurface(impl->window);
    if (!pixels) {
        return fail(Failure::other,
                    std::string("cannot draw into the window (") + SDL_GetError() + ")");
    }
    if (pixels->pixels && pixels->h > 0 && pixels->pitch > 0) {
        try {
            impl->firstTouch = std::thread(
                [bytes = static_cast<unsigned char*>(pixels->pixels),
                 size = static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h)] {
                    volatile unsigned char* at = bytes;
                    for (size_t i = 0; i < size; i += 4096) at[i] = at[i];
                });
        } catch (const std::system_error&) {
            // No thread to spare: the first present writes the pages itself.
        }
    }
    impl->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    impl->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

int SdlWindow::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(impl_->window, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(impl_->window, &w, &h);
    return h;
}

namespace {
// The code and name are kept for each key, so a key that ends up as Key::Other can still be told
// apart by the receiver.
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

// Takes events off SDL's queue until one translates into a WindowEvent and drops the rest on the
// way, so an empty result means that the queue has run dry. A break leaves only the switch; the
// loop then goes on to the next event.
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
                // Any button but the left one is reported as 3, the middle one included.
                e.button = ev.button.button == SDL_BUTTON_LEFT ? 1 : 3;
                return e;
            case SDL_MOUSEMOTION:
                // Every motion is one move: rubbing counts them.
                e.type = WindowEvent::Type::PointerMove;
                e.position = {static_cast<double>(ev.motion.x), static_cast<double>(ev.motion.y)};
                return e;
            case SDL_KEYDOWN:
                // A held key keeps sending key-down events; only the first press is passed on.
                if (ev.key.repeat) break;
                e.type = WindowEvent::Type::KeyDown;
                e.key = keyOf(ev.key);
                return e;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    e.type = WindowEvent::Type::Resized;
                    // Asked from the renderer rather than taken from the event, so that the
                    // numbers agree with width() and height().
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
    show(frame, nullptr);
}

void SdlWindow::presentChanges(const Bitmap& frame, const std::vector<PixelRect>& changed) {
    show(frame, &changed);
}

void SdlWindow::show(const Bitmap& frame, const std::vector<PixelRect>* changed) {
    if (frame.empty()) return;
    impl_->touched();
    SDL_Surface* screen = SDL_GetWindowSurface(impl_->window);
    if (!screen) return;
    if (screen != impl_->shown || screen->w != impl_->shownW || screen->h != impl_->shownH) {
        changed = nullptr;  // new pixels: all of the frame goes in
        impl_->shown = screen;
        impl_->shownW = screen->w;
        impl_->shownH = screen->h;
    }
    // cairo's ARGB32 is SDL's ARGB8888; SDL only reads the pixels.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(frame.pixels.data()), frame.width, frame.height, 32, frame.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (screen->w == frame.width && screen->h == frame.height) {
        if (changed) {
            std::vector<SDL_Rect> rects;
            rects.reserve(changed->size());
            for (const PixelRect& r : *changed) {
                SDL_Rect area{r.x, r.y, r.w, r.h};
                if (r.empty() || !SDL_IntersectRect(&area, &source->clip_rect, &area)) continue;
                SDL_BlitSurface(source, &area, screen, &area);
                rects.push_back(area);
            }
            if (!rects.empty()) {
                SDL_UpdateWindowSurfaceRects(impl_->window, rects.data(),
                                             static_cast<int>(rects.size()));
            }
        } else {
            SDL_BlitSurface(source, nullptr, screen, nullptr);
            SDL_UpdateWindowSurface(impl_->window);
        }
        SDL_FreeSurface(source);
        return;
    }
    // A window of another size: the frame scaled, with bars on two sides.
    const Letterbox b = Letterbox::fit(frame.width, frame.height, screen->w, screen->h);
    SDL_Rect dst{static_cast<int>(b.offsetX), static_cast<int>(b.offsetY),
                 static_cast<int>(frame.width * b.scale + 0.5),
                 static_cast<int>(frame.height * b.scale + 0.5)};
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x3d, 0x2c, 0x4e));
    SDL_Surface*& stretched = impl_->stretched;
    if (stretched && (stretched->w != dst.w || stretched->h != dst.h)) {
        SDL_FreeSurface(stretched);
        stretched = nullptr;
    }
    if (!stretched && dst.w > 0 && dst.h > 0) {
        stretched = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (stretched) SDL_SetSurfaceBlendMode(stretched, SDL_BLENDMODE_NONE);
    }
    if (stretched && SDL_SoftStretchLinear(source, nullptr, stretched, nullptr) == 0) {
        SDL_BlitSurface(stretched, nullptr, screen, &dst);
    } else {
        SDL_BlitScaled(source, nullptr, screen, &dst);
    }
    SDL_UpdateWindowSurface(impl_->window);
    SDL_FreeSurface(source);
}

void SdlWindow::setCursor(const CursorState& cursor) {
    SDL_ShowCursor(cursor.systemVisible ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetCursor(cursor.hand ? impl_->hand : impl_->arrow);
}

}  // namespace engine
