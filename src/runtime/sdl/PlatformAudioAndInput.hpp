#pragma once
// The desktop (and browser) sound and input backends on SDL: the mixer for the runtime's audio
// sources, the keyboard, and game controllers, whose rumble plays the haptic pulses. Installing
// hooks them into the runtime; destroying the returned object (before the runtime) unhooks them.
#include <memory>
#include <vector>

#include "runtime/sdl/SdlAudioBackend.hpp"
#include "runtime/sdl/SdlControllerInput.hpp"
#include "runtime/sdl/SdlKeyboardInput.hpp"

namespace rt {
class Runtime;

namespace sdl {

class PlatformAudioAndInput {
public:
    PlatformAudioAndInput(Runtime& runtime, SdlAudioBackend::Start audioStart);
    ~PlatformAudioAndInput();
    PlatformAudioAndInput(const PlatformAudioAndInput&) = delete;
    PlatformAudioAndInput& operator=(const PlatformAudioAndInput&) = delete;

    // The event sinks, for the window to hand its events to.
    std::vector<SdlEventSink*> sinks() { return {&audio_, &keyboard_, &controllers_}; }
    SdlAudioBackend& audio() { return audio_; }
    SdlControllerInput& controllers() { return controllers_; }

private:
    Runtime& runtime_;
    SdlAudioBackend audio_;
    SdlKeyboardInput keyboard_;
    SdlControllerInput controllers_;
};

// Creates the backends, hooks them into `runtime` and appends their sinks to `sinks`.
std::unique_ptr<PlatformAudioAndInput> InstallPlatformAudioAndInput(
    Runtime& runtime, std::vector<SdlEventSink*>& sinks,
    SdlAudioBackend::Start audioStart = SdlAudioBackend::Start::Now);

}  // namespace sdl
}  // namespace rt
