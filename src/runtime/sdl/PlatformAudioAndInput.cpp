/*
 * Ties the SDL backends' lifetime to one object: the runtime holds a pointer to its mixer and a
 * callback capturing its address, so it must stay in place until its destructor has run.
 */
#include "runtime/sdl/PlatformAudioAndInput.hpp"

#include "runtime/Runtime.hpp"

namespace rt::sdl {

PlatformAudioAndInput::PlatformAudioAndInput(Runtime& runtime, SdlAudioBackend::Start audioStart)
    : runtime_(runtime), audio_(runtime.log(), audioStart), controllers_(runtime.log()) {
    runtime_.audio().setBackend(&audio_);
    runtime_.haptics().setBackend([this](HapticStyle, const Rumble& rumble) { controllers_.rumble(rumble); });
}

PlatformAudioAndInput::~PlatformAudioAndInput() {
    // Runs before the members are destroyed, so the runtime lets go of them while they still
    // exist.
    runtime_.haptics().setBackend({});
    runtime_.audio().setBackend(nullptr);
    runtime_.input().setAxes(AxisSource::Keys, 0.0f, 0.0f);
    runtime_.input().setAxes(AxisSource::Controller, 0.0f, 0.0f);
}

std::unique_ptr<PlatformAudioAndInput> InstallPlatformAudioAndInput(Runtime& runtime,
                                                                    std::vector<SdlEventSink*>& sinks,
                                                                    SdlAudioBackend::Start audioStart) {
    auto platform = std::make_unique<PlatformAudioAndInput>(runtime, audioStart);
    // The sinks point into the returned object and must not be used after it is destroyed.
    for (SdlEventSink* sink : platform->sinks()) sinks.push_back(sink);
    return platform;
}

}  // namespace rt::sdl
