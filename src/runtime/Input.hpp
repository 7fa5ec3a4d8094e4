#pragma once
// Merged player input of one frame. Platform backends (window, joystick, controller) and the
// autoplay policy write into it; game code only reads.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_set>

namespace rt {

class Input {
public:
    // Axes "Horizontal" and "Vertical", each in [-1, 1].
    float axis(std::string_view name) const;
    void setAxes(float horizontal, float vertical);

    // Keys by name ("w", "s", "space"...) that went down in this frame.
    bool keyDown(std::string_view key) const { return keysDown_.count(std::string(key)) > 0; }
    void pressKey(std::string_view key) { keysDown_.insert(std::string(key)); }

    // Primary pointer (mouse or first touch), in reference-resolution pixels.
    bool pointerPressedThisFrame() const { return pointerPressed_; }
    glm::vec2 pointerPosition() const { return pointer_; }
    void pressPointer(glm::vec2 at) { pointer_ = at; pointerPressed_ = true; }
    void movePointer(glm::vec2 at) { pointer_ = at; }

    // Clears the per-frame events; axes keep their values.
    void beginFrame() {
        if (!keysDown_.empty()) keysDown_.clear();
        pointerPressed_ = false;
    }

private:
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    std::unordered_set<std::string> keysDown_;
    glm::vec2 pointer_{0.0f};
    bool pointerPressed_ = false;
};

}  // namespace rt
