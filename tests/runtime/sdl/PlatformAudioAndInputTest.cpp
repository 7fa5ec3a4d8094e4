/*
 * Runs one hand-made key event through all the sinks an install returns, then checks that the
 * runtime saw it and that nothing of it lasts once the install is gone.
 */
#include "runtime/sdl/PlatformAudioAndInput.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "runtime/Runtime.hpp"

namespace {

// Installing hooks sound, keys and rumble into the runtime; dropping the result unhooks them.
TEST(PlatformAudioAndInputTest, InstallsAndRemovesTheBackends) {
    // SDL reads this when its audio starts, so it is set first; the final 0 keeps a driver the
    // environment already chose.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    rt::Runtime runtime;
    std::vector<rt::sdl::SdlEventSink*> sinks;
    auto platform = rt::sdl::InstallPlatformAudioAndInput(runtime, sinks);
    ASSERT_EQ(sinks.size(), 3u);
    EXPECT_EQ(runtime.audio().backend(), &platform->audio());

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_UP;
    key.key.keysym.sym = SDLK_UP;
    for (rt::sdl::SdlEventSink* sink : sinks) sink->handle(key);
    for (rt::sdl::SdlEventSink* sink : sinks) sink->frame(runtime);
    EXPECT_EQ(runtime.input().axis("Vertical"), 1.0f);
    EXPECT_TRUE(runtime.input().keyDown("up"));

    runtime.haptics().pulse(rt::HapticStyle::MediumImpact);  // no controller: counted, not felt
    EXPECT_EQ(runtime.haptics().count(), 1);

    platform.reset();
    // The runtime outlives the platform object, so it must not keep a pointer to the destroyed
    // backend.
    EXPECT_EQ(runtime.audio().backend(), nullptr);
    EXPECT_EQ(runtime.input().axis("Vertical"), 0.0f);
}

}  // namespace
