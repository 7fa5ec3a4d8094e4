#pragma once
// A press and release of the pointer at one point, fed to the input before frames as a window's
// mouse would: pressed before one frame, released before the next, so the event system sees a
// press, a release and a click on whatever is there, and the buttons run their sound and animation.
#include <glm/vec2.hpp>

namespace rt {
class Input;
}

class PointerTap {
public:
    void Start(glm::vec2 at) {
        at_ = at;
        phase_ = Phase::Press;
    }
    // True while frames are still needed; call once before each frame.
    bool BeforeFrame(rt::Input& input);
    bool Busy() const { return phase_ != Phase::Idle; }

private:
    enum class Phase { Idle, Press, Release };
    glm::vec2 at_{0.0f};
    Phase phase_ = Phase::Idle;
};
