/*
 * Opens the SDL window with its GL context and turns window events into pointer, focus, pause and
 * screen-size changes for the runtime. open() is the one way to get a window, and whatever it had
 * set up when it fails is undone. pumpEvents() drains the queue, handling each event itself before
 * passing it to the sinks in the order they were added, then calls their frame(). Sinks are held
 * by plain pointer, so they must outlive the pumping.
 */
#include "runtime/sdl/SdlWindow.hpp"

#include "runtime/gl/GlApi.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "runtime/Runtime.hpp"
#include "runtime/sdl/SdlEventSink.hpp"
#include "runtime/ui/CanvasScaler.hpp"

namespace rt::sdl {

namespace {
constexpr const char* kTitle = "Sticker Drop";

// SDL reads these attributes when the context is created, so each attempt sets the profile and
// both version numbers again; otherwise the ES attempt would inherit the desktop values.
void* createContext(SDL_Window* window, bool desktop) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, desktop ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, desktop ? 3 : 0);
    return SDL_GL_CreateContext(window);
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL falls back to its offscreen driver when there is no display; that is used only on request.
    const char* chosen = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // Such a driver is accepted only if SDL_VIDEODRIVER names that same one. With the variable
    // unset and "offscreen" chosen, opening fails here instead of running with nothing to see.
    if (chosen && (std::string_view(chosen) == "offscreen" || std::string_view(chosen) == "dummy") &&
        !(requested && std::string_view(requested) == chosen)) {
        error = "neither an X11 nor a Wayland display";
        // No SdlWindow exists yet to do this in its destructor; after the next step, each early
        // return leaves the cleanup to `w`.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // The buffer attributes shape the window's pixel format, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    w->window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        // Copied into `error` before `w` is destroyed, since the cleanup makes further SDL calls.
        error = SDL_GetError();
        return nullptr;
    }
    w->context_ = createContext(w->window_, true);
    if (!w->context_) w->context_ = createContext(w->window_, false);
    if (!w->context_) {
        // SDL's text here belongs to the last attempt, the ES one.
        error = std::string("no OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return w;
}

// Also runs for a half-opened window, hence the null checks. The context goes before the window it
// was made for, and the subsystems are released last.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::describeTo(Screen& screen) const {
    // The requested resolution keeps its share of the screen as the window changes size.
    const glm::ivec2 size = drawableSize();
    // Both shares must be taken before the old size is overwritten. With width 1000 and resolution
    // 500 the share is 0.5, so a new width of 800 gives 400. A screen with no size yet gets the
    // full resolution.
    const float shareX = screen.width > 0 ? static_cast<float>(screen.resolutionWidth) / static_cast<float>(screen.width) : 1.0f;
    const float shareY = screen.height > 0 ? static_cast<float>(screen.resolutionHeight) / static_cast<float>(screen.height) : 1.0f;
    screen.width = size.x;
    screen.height = size.y;
    screen.resolutionWidth = static_cast<int>(std::lround(shareX * static_cast<float>(size.x)));
    screen.resolutionHeight = static_cast<int>(std::lround(shareY * static_cast<float>(size.y)));
}

// Mouse positions come in window coordinates, which differ from drawable pixels on a high-DPI
// display, so this asks for the window size and not drawableSize(). The size passed on is at least
// 1 each way.
glm::vec2 SdlWindow::toReference(float x, float y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return windowToCanvas({x, y}, {std::max(w, 1), std::max(h, 1)});
}

glm::vec2 SdlWindow::fingerToReference(float x, float y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    // SDL gives touches as fractions of the window: 0.5 across a window 540 wide is 270, which
    // then converts like a mouse position.
    return toReference(x * static_cast<float>(w), y * static_cast<float>(h));
}

void SdlWindow::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The desktop kind of full screen keeps the display's own mode. The new size comes back as a
    // size-changed event, which updates the screen settings.
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::pumpEvents(Runtime& runtime) {
    Input& input = runtime.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closeRequested_ = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.sendFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: runtime.sendFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: runtime.sendPause(true); break;
                    case SDL_WINDOWEVENT_RESTORED: runtime.sendPause(false); break;
                    // Sent for changes made by the program as well as by the user, so F11 is
                    // covered too.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: describeTo(runtime.screen()); break;
                    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: runtime.sendPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: runtime.sendPause(false); break;
            case SDL_KEYDOWN:
                // Without this, holding F11 would flip the mode over and over.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) toggleFullScreen();
                break;
            // Touches also arrive as mouse events; those are left to the finger events.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.pressPointer(toReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.releasePointer(toReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.movePointer(toReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
                // The first finger down owns the pointer until it lifts; other fingers are ignored
                // by the pointer but still reach the sinks.
                if (finger_ < 0) {
                    finger_ = e.tfinger.fingerId;
                    input.pressPointer(fingerToReference(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (e.tfinger.fingerId == finger_) input.movePointer(fingerToReference(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (e.tfinger.fingerId == finger_) {
                    // Frees the pointer for the next finger that goes down; one already resting on
                    // the screen does not take over.
                    finger_ = -1;
                    input.releasePointer(fingerToReference(e.tfinger.x, e.tfinger.y));
                }
                break;
            default: break;
        }
        for (SdlEventSink* sink : sinks_) sink->handle(e);
    }
    // Runs once after the queue is empty, so sinks see the whole frame's events first, and even
    // when there were none.
    for (SdlEventSink* sink : sinks_) sink->frame(runtime);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace rt::sdl
