#pragma once
// The keyboard: WASD and the arrow keys (by position, so other layouts get the same keys) held
// down steer the Keys axes, one unit long even on a diagonal; every key that goes down is also
// pressed by name ("w", "f3", "space"...). Losing focus lets go of every key.
#include <string>
#include <vector>

#include "runtime/sdl/SdlEventSink.hpp"

namespace rt::sdl {

class SdlKeyboardInput final : public SdlEventSink {
public:
    void handle(const SDL_Event& event) override;
    void frame(Runtime& runtime) override;

private:
    enum Direction { Left, Right, Up, Down, DirectionCount };
    void setHeld(int scancode, bool held);

    bool held_[DirectionCount][2] = {};  // per direction: the letter key, the arrow key
    std::vector<std::string> pressed_;
};

}  // namespace rt::sdl
