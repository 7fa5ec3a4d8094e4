#pragma once
// Haptic pulses. Each style is felt as a rumble (set from designer data); the platform backend
// (controller rumble) plays it. Every pulse is also counted so headless runs and tests can see
// what was felt.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace rt {

enum class HapticStyle : uint8_t { Success, LightImpact, MediumImpact, RigidImpact, SoftImpact, Count };

// Motor strengths 0 to 1 (the heavy low-frequency motor, the light high-frequency one) for a
// number of seconds. All zero is felt as nothing.
struct Rumble {
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
    float seconds = 0.0f;
    bool operator==(const Rumble&) const = default;
};

class Haptics {
public:
    using Backend = std::function<void(HapticStyle, const Rumble&)>;

    void pulse(HapticStyle style) {
        ++count_;
        last_ = style;
        if (backend_) backend_(style, rumble(style));
    }
    int count() const { return count_; }
    HapticStyle last() const { return last_; }
    void setBackend(Backend backend) { backend_ = std::move(backend); }

    void setRumble(HapticStyle style, const Rumble& rumble) { rumbles_.at(static_cast<std::size_t>(style)) = rumble; }
    const Rumble& rumble(HapticStyle style) const { return rumbles_.at(static_cast<std::size_t>(style)); }

private:
    int count_ = 0;
    HapticStyle last_ = HapticStyle::Success;
    Backend backend_;
    std::array<Rumble, static_cast<std::size_t>(HapticStyle::Count)> rumbles_{};
};

}  // namespace rt
