#include "runtime/sdl/SdlControllerInput.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "runtime/Haptics.hpp"
#include "runtime/Runtime.hpp"

namespace {

SDL_Event Axis(SDL_JoystickID which, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = which;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

class SdlControllerInputTest : public ::testing::Test {
protected:
    void Stick(SDL_JoystickID which, Sint16 x, Sint16 y) {
        controllers_.handle(Axis(which, SDL_CONTROLLER_AXIS_LEFTX, x));
        controllers_.handle(Axis(which, SDL_CONTROLLER_AXIS_LEFTY, y));
        controllers_.frame(runtime_);
    }
    float Horizontal() { return runtime_.input().axis("Horizontal"); }
    float Vertical() { return runtime_.input().axis("Vertical"); }

    rt::Runtime runtime_;
    rt::sdl::SdlControllerInput controllers_{runtime_.log()};
};

TEST_F(SdlControllerInputTest, TheLeftStickPastTheDeadZoneSteersTheAxes) {
    struct Case {
        Sint16 x, y;
        float horizontal, vertical;
    };
    constexpr float dz = rt::sdl::SdlControllerInput::kDeadZone;
    const float halfway = (0.5f - dz) / (1.0f - dz);
    const Case cases[] = {
        {0, 0, 0.0f, 0.0f},
        {4000, -4000, 0.0f, 0.0f},               // resting off-centre, inside the dead zone
        {32767, 0, 1.0f, 0.0f},                  // full right
        {-32768, 0, -1.0f, 0.0f},                // full left (the stick's far end is one step longer)
        {0, -32768, 0.0f, 1.0f},                 // pushed away: up
        {0, 16384, 0.0f, -halfway},              // halfway down, rescaled past the dead zone
        {23170, 23170, 0.7071f, -0.7071f},       // a full diagonal stays one unit long
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Stick(7, c.x, c.y);
        EXPECT_NEAR(Horizontal(), c.horizontal, 2e-3f);
        EXPECT_NEAR(Vertical(), c.vertical, 2e-3f);
    }
}

TEST_F(SdlControllerInputTest, TheStickPushedFurthestWinsAndAnUnpluggedOneLetsGo) {
    Stick(1, 5000, 0);
    Stick(2, -30000, 0);
    EXPECT_LT(Horizontal(), -0.8f);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 2;
    controllers_.handle(removed);
    controllers_.frame(runtime_);
    EXPECT_EQ(Horizontal(), 0.0f);  // the other rests in its dead zone
    removed.cdevice.which = 1;
    controllers_.handle(removed);
    controllers_.frame(runtime_);
    EXPECT_EQ(Horizontal(), 0.0f);
}

// Without a controller a haptic pulse is counted but nothing rumbles (and nothing fails).
TEST_F(SdlControllerInputTest, NoControllerNoRumble) {
    EXPECT_EQ(controllers_.connected(), 0);
    controllers_.rumble(rt::Rumble{0.5f, 0.5f, 0.1f});
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 99;  // no such device: nothing opens
    controllers_.handle(added);
    EXPECT_EQ(controllers_.connected(), 0);
}

}  // namespace
