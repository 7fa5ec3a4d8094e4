/*
 * Collects key events between frames and hands them to the runtime's input in frame(). Held keys
 * are flags set by scancode, while presses queue up by layout-dependent name, so a key tapped and
 * let go within one frame still counts as a press though it no longer steers.
 */
#include "runtime/sdl/SdlKeyboardInput.hpp"

#include <SDL.h>

#include <cctype>
#include <cmath>

#include "runtime/Runtime.hpp"

namespace rt::sdl {

void SdlKeyboardInput::setHeld(int scancode, bool held) {
    switch (scancode) {
        case SDL_SCANCODE_A: held_[Left][0] = held; break;
        case SDL_SCANCODE_LEFT: held_[Left][1] = held; break;
        case SDL_SCANCODE_D: held_[Right][0] = held; break;
        case SDL_SCANCODE_RIGHT: held_[Right][1] = held; break;
        case SDL_SCANCODE_W: held_[Up][0] = held; break;
        case SDL_SCANCODE_UP: held_[Up][1] = held; break;
        case SDL_SCANCODE_S: held_[Down][0] = held; break;
        case SDL_SCANCODE_DOWN: held_[Down][1] = held; break;
        default: break;
    }
}

void SdlKeyboardInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            setHeld(event.key.keysym.scancode, true);
            // Auto-repeat keeps the held flag set but must not queue another press.
            if (event.key.repeat) break;
            std::string name = SDL_GetKeyName(event.key.keysym.sym);
            // tolower is undefined for a negative char, which bytes of a non-ASCII key name can
            // be, hence the unsigned cast.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!name.empty()) pressed_.push_back(std::move(name));
            break;
        }
        case SDL_KEYUP: setHeld(event.key.keysym.scancode, false); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                for (auto& direction : held_) direction[0] = direction[1] = false;
            break;
        default: break;
    }
}

void SdlKeyboardInput::frame(Runtime& runtime) {
    Input& input = runtime.input();
    for (const std::string& name : pressed_) input.pressKey(name);
    pressed_.clear();
    // Two keys for one direction count once, and opposite directions cancel to 0.
    auto down = [this](Direction d) { return held_[d][0] || held_[d][1] ? 1.0f : 0.0f; };
    float horizontal = down(Right) - down(Left);
    float vertical = down(Up) - down(Down);
    const float length = std::sqrt(horizontal * horizontal + vertical * vertical);
    // Only a diagonal is longer than 1: (1, 1) has length 1.414 and becomes (0.707, 0.707).
    if (length > 1.0f) {
        horizontal /= length;
        vertical /= length;
    }
    input.setAxes(AxisSource::Keys, horizontal, vertical);
}

}  // namespace rt::sdl
