#pragma once
// A platform backend that hears the window's SDL events (keys, controllers, audio start).
// The window pumps events once a frame and hands each to every sink, then calls frame().
union SDL_Event;

namespace rt {
class Runtime;

namespace sdl {

class SdlEventSink {
public:
    virtual ~SdlEventSink() = default;
    virtual void handle(const SDL_Event& event) = 0;
    // After the frame's events, before the runtime steps.
    virtual void frame(Runtime& runtime) = 0;
};

}  // namespace sdl
}  // namespace rt
