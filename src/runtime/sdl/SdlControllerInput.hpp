#pragma once
// Game controllers, plugged in and out while the game runs: the left stick (past a dead zone,
// rescaled so the stick still reaches full deflection) steers the Controller axes, and haptic
// pulses rumble every connected controller. With several sticks the one pushed furthest wins.
#include <map>

#include "runtime/sdl/SdlEventSink.hpp"

struct _SDL_GameController;

namespace rt {
class Log;
struct Rumble;

namespace sdl {

class SdlControllerInput final : public SdlEventSink {
public:
    // Fraction of the stick's travel that reads as centred (worn sticks rest off-centre).
    static constexpr float kDeadZone = 0.2f;

    explicit SdlControllerInput(const Log& log);
    ~SdlControllerInput() override;
    SdlControllerInput(const SdlControllerInput&) = delete;
    SdlControllerInput& operator=(const SdlControllerInput&) = delete;

    void handle(const SDL_Event& event) override;
    void frame(Runtime& runtime) override;

    int connected() const { return static_cast<int>(controllers_.size()); }
    // Nothing without a controller.
    void rumble(const Rumble& rumble);

private:
    struct Stick {
        float x = 0.0f;
        float y = 0.0f;  // SDL's stick y grows downward
    };
    void open(int deviceIndex);
    void close(int instanceId);

    const Log& log_;
    bool subsystem_ = false;
    std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
    std::map<int, Stick> sticks_;
};

}  // namespace sdl
}  // namespace rt
