/*
 * Turns SDL controller events into the Controller axes and sends rumble back to the hardware.
 * Added and removed events keep controllers_ up to date, and stick motion is only stored in
 * sticks_; frame() reads the stored positions and sets the axes once per call. Both maps are keyed
 * by joystick instance id.
 */
#include "runtime/sdl/SdlControllerInput.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "runtime/Haptics.hpp"
#include "runtime/Runtime.hpp"

namespace rt::sdl {

namespace {

constexpr float kAxisRange = 32767.0f;
constexpr float kMotorRange = 65535.0f;

// SDL's range is lopsided: -32768 / 32767 falls just below -1, so the clamp is needed.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / kAxisRange, -1.0f, 1.0f); }

Uint16 MotorValue(float strength) {
    return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * kMotorRange));
}

}  // namespace

SdlControllerInput::SdlControllerInput(const Log& log) : log_(log) {
    // Controllers already plugged in arrive as device-added events on the next pump.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_) log_.warning(fmt::format("controllers: not available ({})", SDL_GetError()));
}

SdlControllerInput::~SdlControllerInput() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlControllerInput::open(int deviceIndex) {
    if (!subsystem_) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // A device index can shift as controllers come and go; the instance id stays, and motion and
    // removal events carry it.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (!controllers_.emplace(id, controller).second) {
        SDL_GameControllerClose(controller);  // already open: SDL counts opens
        return;
    }
    log_.info(fmt::format("controllers: {} connected", SDL_GameControllerName(controller)));
}

void SdlControllerInput::close(int instanceId) {
    // Forgotten first, even for an unknown controller, or a stick unplugged while pushed would go
    // on steering.
    sticks_.erase(instanceId);
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
}

void SdlControllerInput::handle(const SDL_Event& event) {
    switch (event.type) {
        // Here `which` is a device index; in the removed and axis events it is an instance id.
        case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) sticks_[event.caxis.which].x = AxisValue(event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) sticks_[event.caxis.which].y = AxisValue(event.caxis.value);
            break;
        default: break;
    }
}

void SdlControllerInput::frame(Runtime& runtime) {
    Stick strongest;
    float strongestLength = 0.0f;
    for (const auto& [id, stick] : sticks_) {
        const float length = std::hypot(stick.x, stick.y);
        if (length > strongestLength) {
            strongest = stick;
            strongestLength = length;
        }
    }
    // Zeros are sent so that an earlier push does not linger; returning also keeps a zero length
    // out of the division below.
    if (strongestLength <= kDeadZone) {
        runtime.input().setAxes(AxisSource::Controller, 0.0f, 0.0f);
        return;
    }
    // Only the length is rescaled, the direction stays: (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5, so
    // x becomes 0.5. A corner longer than 1 is capped at 1.
    const float scale = std::min(1.0f, (strongestLength - kDeadZone) / (1.0f - kDeadZone)) / strongestLength;
    runtime.input().setAxes(AxisSource::Controller, strongest.x * scale, -strongest.y * scale);
}

void SdlControllerInput::rumble(const Rumble& rumble) {
    // Under half a millisecond, or negative, rounds to 0 and is dropped.
    const Uint32 ms = static_cast<Uint32>(std::lround(std::max(0.0f, rumble.seconds) * 1000.0f));
    if (ms == 0) return;
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerRumble(controller, MotorValue(rumble.lowFrequency), MotorValue(rumble.highFrequency), ms);
}

}  // namespace rt::sdl
