#pragma once
// Haptic pulses. The platform backend (controller rumble) plays them; every pulse is also
// counted so headless runs and tests can see what was felt.
#include <cstdint>
#include <functional>

namespace rt {

enum class HapticStyle : uint8_t { Success, LightImpact, MediumImpact, RigidImpact, SoftImpact };

class Haptics {
public:
    void pulse(HapticStyle style) {
        ++count_;
        last_ = style;
        if (backend_) backend_(style);
    }
    int count() const { return count_; }
    HapticStyle last() const { return last_; }
    void setBackend(std::function<void(HapticStyle)> backend) { backend_ = std::move(backend); }

private:
    int count_ = 0;
    HapticStyle last_ = HapticStyle::Success;
    std::function<void(HapticStyle)> backend_;
};

}  // namespace rt
