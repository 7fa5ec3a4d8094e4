#pragma once
// The game's window on SDL2 with an OpenGL 3.3 core context (ES 3.0 where desktop GL is missing).
// Once per frame `pumpEvents` reads the window's events: the pointer (left mouse button or the
// first finger, in the 1080x1920 reference frame scaled to the window), F11 to switch full screen,
// focus and minimising to the runtime's focus and pause, and closing the window as a quit request.
// Every event also goes to each registered sink (keys reach the game through the keyboard sink),
// whose frame() follows.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace rt {
class Runtime;
struct Screen;

namespace sdl {

class SdlEventSink;

struct WindowOptions {
    glm::ivec2 size{540, 960};
    bool vsync = true;
};

class SdlWindow {
public:
    // None, with `error` saying why, when there is no display or no usable GL context.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void addSink(SdlEventSink& sink) { sinks_.push_back(&sink); }
    void pumpEvents(Runtime& runtime);
    bool closeRequested() const { return closeRequested_; }
    glm::ivec2 drawableSize() const;
    // Records the window's size in the runtime's screen settings; the requested resolution keeps
    // its share of the window.
    void describeTo(Screen& screen) const;
    void toggleFullScreen();
    void swap();

private:
    SdlWindow() = default;
    glm::vec2 toReference(float x, float y) const;  // window coordinates to the canvas's reference pixels
    glm::vec2 fingerToReference(float x, float y) const;  // a touch's normalised position, likewise

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::vector<SdlEventSink*> sinks_;
    int64_t finger_ = -1;  // the finger that drives the pointer; -1: none
    bool closeRequested_ = false;
};

}  // namespace sdl
}  // namespace rt
