// Pushing a way moves the player that way on screen, from every input source: right is +x on
// screen, up the screen is away from the camera. The trace tells scripts the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "match/MatchFixture.hpp"
#include "match/PlayerScreenTrace.hpp"
#include "runtime/physics/DrawnPoses.hpp"
#include "runtime/sdl/SdlControllerInput.hpp"
#include "runtime/sdl/SdlKeyboardInput.hpp"

namespace {

using match_test::ContentFolder;
using match_test::MatchWorld;

// Where the player's root is drawn, in reference pixels from the top-left (the headless screen
// is the 1080x1920 reference frame itself).
glm::vec2 PlayerOnScreen(MatchWorld& w) {
    const std::optional<rt::CameraView>& view = w.runtime().cameraView();
    EXPECT_TRUE(view.has_value());
    if (!view) return glm::vec2(0.0f);
    const rt::Screen& screen = w.runtime().screen();
    const auto at = view->toScreen(rt::DrawnPosition(w.player().gameObject()), glm::vec2(screen.width, screen.height));
    EXPECT_TRUE(at.has_value());
    return at.value_or(glm::vec2(0.0f));
}

SDL_Event Key(Uint32 type, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    return event;
}

SDL_Event Stick(SDL_GameControllerAxis axis, float value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 3;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = static_cast<Sint16>(std::lround(value * 32767.0f));
    return event;
}

// A match on a 3x3 arena, started, its one bot out of the way, the player standing in the middle
// with the camera settled: the first round's tiles drop long after.
struct StillMatch {
    MatchWorld w{5, [](ContentFolder& f) { f.AllLevels("SQUARE_3X3", 1); }};
    StillMatch() {
        w.Build(1);
        w.NoVictory();
        w.Start();
        w.Step();
        Bot* bot = w.bots().front();
        const glm::vec3 away(-30.0f, -40.0f, -30.0f);
        bot->transform().setPosition(away);
        bot->SetDestination(away);
        w.RunFor(1.0);
    }
};

// One way of steering: pushes toward `way` (x right, y up, unit length), is kept up every frame,
// then lets go.
struct Source {
    const char* name;
    std::function<void(rt::Runtime&, glm::vec2 way)> push;
    std::function<void(rt::Runtime&)> frame;
    std::function<void(rt::Runtime&)> release;
};

TEST(ScreenDirection, EveryInputSourceMovesThePlayerOnScreenTheWayItPushes) {
    rt::sdl::SdlKeyboardInput keyboard;
    SDL_Scancode held = SDL_SCANCODE_UNKNOWN;
    const glm::vec2 touchedAt(540.0f, 1500.0f);  // reference pixels, y down: where the drag begins
    glm::vec2 dragTo = touchedAt;
    std::unique_ptr<rt::sdl::SdlControllerInput> controller;

    const Source sources[] = {
        {"keys",
         [&](rt::Runtime&, glm::vec2 way) {
             held = way.x > 0.5f ? SDL_SCANCODE_D : way.x < -0.5f ? SDL_SCANCODE_A : way.y > 0.5f ? SDL_SCANCODE_W : SDL_SCANCODE_S;
             keyboard.handle(Key(SDL_KEYDOWN, held));
         },
         [&](rt::Runtime& rt) { keyboard.frame(rt); },
         [&](rt::Runtime& rt) {
             keyboard.handle(Key(SDL_KEYUP, held));
             keyboard.frame(rt);
         }},
        {"joystick",
         [&](rt::Runtime& rt, glm::vec2 way) {
             rt.input().pressPointer(touchedAt);
             dragTo = touchedAt + glm::vec2(way.x, -way.y) * 200.0f;  // up the screen for up
         },
         [&](rt::Runtime& rt) {
             if (!rt.input().pointerPressedThisFrame()) rt.input().movePointer(dragTo);
         },
         [&](rt::Runtime& rt) { rt.input().releasePointer(dragTo); }},
        {"controller stick",
         [&](rt::Runtime& rt, glm::vec2 way) {
             controller = std::make_unique<rt::sdl::SdlControllerInput>(rt.log());
             controller->handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, way.x));
             controller->handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, -way.y));  // the stick's y grows downward
         },
         [&](rt::Runtime& rt) { controller->frame(rt); },
         [&](rt::Runtime& rt) {
             controller->handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
             controller->handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, 0.0f));
             controller->frame(rt);
         }},
    };
    struct Case {
        const char* way;
        glm::vec2 push;      // x right, y up
        glm::vec2 onScreen;  // where the player must go on screen (y down)
    };
    const Case cases[] = {
        {"right", {1.0f, 0.0f}, {1.0f, 0.0f}},
        {"left", {-1.0f, 0.0f}, {-1.0f, 0.0f}},
        {"up", {0.0f, 1.0f}, {0.0f, -1.0f}},
        {"down", {0.0f, -1.0f}, {0.0f, 1.0f}},
    };
    for (const Source& source : sources)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(source.name) + " " + c.way);
            StillMatch match;
            MatchWorld& w = match.w;
            ASSERT_TRUE(w.player().IsOnPlatform());
            const glm::vec2 before = PlayerOnScreen(w);
            source.push(w.runtime(), c.push);
            const double until = w.now() + 0.5;
            while (w.now() + 1e-6 < until) {
                source.frame(w.runtime());
                w.Step();
            }
            const glm::vec2 moved = PlayerOnScreen(w) - before;
            source.release(w.runtime());
            // Clearly that way, and more that way than across it.
            const float along = glm::dot(moved, c.onScreen);
            const float across = glm::dot(moved, glm::vec2(c.onScreen.y, c.onScreen.x));
            EXPECT_GT(along, 30.0f) << moved.x << "," << moved.y;
            EXPECT_GT(along, 2.0f * std::abs(across)) << moved.x << "," << moved.y;
        }
}

TEST(ScreenDirection, TheTraceTellsWhereThePlayerIsOnScreenFourTimesASecond) {
    StillMatch match;
    MatchWorld& w = match.w;
    w.runtime().input().setAxes(1.0f, 0.0f);
    w.RunFor(0.5);
    const glm::vec2 now = PlayerOnScreen(w);

    std::vector<nlohmann::json> samples;
    for (const auto& e : w.TraceEvents())
        if (e["event"] == "player_screen") samples.push_back(e);
    ASSERT_GE(samples.size(), 6u);
    for (size_t i = 1; i < samples.size(); ++i)
        EXPECT_NEAR(samples[i]["t"].get<double>() - samples[i - 1]["t"].get<double>(), PlayerScreenTrace::kSampleSeconds,
                    0.5 * w.frame());
    // The last sample is where the player is drawn now, less what it ran since (6 units a second).
    const nlohmann::json& last = samples.back();
    EXPECT_LE(w.now() - last["t"].get<double>(), PlayerScreenTrace::kSampleSeconds);
    EXPECT_NEAR(last["x"].get<double>(), now.x, 60.0);
    EXPECT_NEAR(last["y"].get<double>(), now.y, 30.0);
    // Running right moved it right between the samples.
    EXPECT_GT(last["x"].get<double>(), samples[samples.size() - 3]["x"].get<double>() + 20.0);
}

}  // namespace
