#pragma once
// Merged player input of one frame. Platform backends (window, joystick, controller) and the
// autoplay policy write into it; game code only reads.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_set>

namespace rt {

// Where a pair of axis values comes from. The axes read the sum of all sources, clamped.
enum class AxisSource : uint8_t { Program, Joystick, Keys, Controller, Count };

class Input {
public:
    // Axes "Horizontal" and "Vertical", each in [-1, 1].
    float axis(std::string_view name) const;
    // The program's own source (autoplay, scripts, tests).
    void setAxes(float horizontal, float vertical) { setAxes(AxisSource::Program, horizontal, vertical); }
    void setAxes(AxisSource source, float horizontal, float vertical);

    // Keys by name ("w", "s", "space"...) that went down in this frame.
    bool keyDown(std::string_view key) const { return keysDown_.count(std::string(key)) > 0; }
    void pressKey(std::string_view key) { keysDown_.insert(std::string(key)); }

    // Primary pointer (mouse or first touch), in reference-resolution pixels (1080x1920 frame,
    // origin top-left).
    bool pointerPressedThisFrame() const { return pointerPressed_; }
    bool pointerReleasedThisFrame() const { return pointerReleased_; }
    bool pointerHeld() const { return pointerHeld_; }
    glm::vec2 pointerPosition() const { return pointer_; }
    void pressPointer(glm::vec2 at) {
        pointer_ = at;
        pointerPressed_ = true;
        pointerHeld_ = true;
    }
    void releasePointer(glm::vec2 at) {
        pointer_ = at;
        pointerReleased_ = pointerHeld_;
        pointerHeld_ = false;
    }
    void movePointer(glm::vec2 at) { pointer_ = at; }

    // Clears the per-frame events; axes and the held pointer keep their values.
    void beginFrame() {
        if (!keysDown_.empty()) keysDown_.clear();
        pointerPressed_ = false;
        pointerReleased_ = false;
    }

private:
    std::array<glm::vec2, static_cast<size_t>(AxisSource::Count)> axes_{};
    std::unordered_set<std::string> keysDown_;
    glm::vec2 pointer_{0.0f};
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    bool pointerHeld_ = false;
};

}  // namespace rt
