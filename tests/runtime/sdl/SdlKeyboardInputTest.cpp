/*
 * Feeds hand-made SDL key and window events to the keyboard sink and checks what a runtime's input
 * then reports. Down and Up only hand events over; Frame has the sink write its state into the
 * runtime and copies both axes into members for the checks. A key counts as held across frames
 * until its key-up or a loss of focus.
 */
#include "runtime/sdl/SdlKeyboardInput.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/Runtime.hpp"

namespace {

SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

class SdlKeyboardInputTest : public ::testing::Test {
protected:
    void Down(SDL_Scancode scancode, SDL_Keycode sym) { keyboard_.handle(Key(SDL_KEYDOWN, scancode, sym)); }
    void Up(SDL_Scancode scancode, SDL_Keycode sym) { keyboard_.handle(Key(SDL_KEYUP, scancode, sym)); }
    // The window's frame: events are in, the sink writes the input, the runtime steps.
    void Frame() {
        keyboard_.frame(runtime_);
        horizontal_ = runtime_.input().axis("Horizontal");
        vertical_ = runtime_.input().axis("Vertical");
    }

    rt::Runtime runtime_;
    rt::sdl::SdlKeyboardInput keyboard_;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
};

TEST_F(SdlKeyboardInputTest, HeldKeysSteerTheAxes) {
    struct Case {
        std::vector<std::pair<SDL_Scancode, SDL_Keycode>> held;
        float horizontal, vertical;
    };
    // Two perpendicular keys point along (1, 1), which is √2 long; scaled to unit length each axis
    // is √0.5, about 0.707, so steering diagonally is no stronger than straight.
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {{{SDL_SCANCODE_W, SDLK_w}}, 0.0f, 1.0f},
        {{{SDL_SCANCODE_S, SDLK_s}}, 0.0f, -1.0f},
        {{{SDL_SCANCODE_A, SDLK_a}}, -1.0f, 0.0f},
        {{{SDL_SCANCODE_RIGHT, SDLK_RIGHT}}, 1.0f, 0.0f},
        {{{SDL_SCANCODE_UP, SDLK_UP}, {SDL_SCANCODE_LEFT, SDLK_LEFT}}, -diagonal, diagonal},
        {{{SDL_SCANCODE_D, SDLK_d}, {SDL_SCANCODE_S, SDLK_s}}, diagonal, -diagonal},
        // Opposite keys cancel; a letter and its arrow together are one direction.
        {{{SDL_SCANCODE_A, SDLK_a}, {SDL_SCANCODE_D, SDLK_d}}, 0.0f, 0.0f},
        {{{SDL_SCANCODE_W, SDLK_w}, {SDL_SCANCODE_UP, SDLK_UP}}, 0.0f, 1.0f},
        // Other keys do not steer.
        {{{SDL_SCANCODE_SPACE, SDLK_SPACE}}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Reading the front needs every case to hold at least one key.
        SCOPED_TRACE(c.held.front().first);
        for (auto [scancode, sym] : c.held) Down(scancode, sym);
        Frame();
        EXPECT_NEAR(horizontal_, c.horizontal, 1e-6f);
        EXPECT_NEAR(vertical_, c.vertical, 1e-6f);
        // All cases share one sink, so a key left down here would steer the next case too.
        for (auto [scancode, sym] : c.held) Up(scancode, sym);
        Frame();
        EXPECT_EQ(horizontal_, 0.0f);
        EXPECT_EQ(vertical_, 0.0f);
    }
}

TEST_F(SdlKeyboardInputTest, KeysGoingDownArePressedByNameForOneFrame) {
    Down(SDL_SCANCODE_W, SDLK_w);
    Down(SDL_SCANCODE_F3, SDLK_F3);
    Down(SDL_SCANCODE_SPACE, SDLK_SPACE);
    Frame();
    EXPECT_TRUE(runtime_.input().keyDown("w"));
    EXPECT_TRUE(runtime_.input().keyDown("f3"));
    EXPECT_TRUE(runtime_.input().keyDown("space"));
    // Frame does not step the runtime, so the test does it between its two frames. W gets no
    // key-up, which is why the vertical axis still reads 1 at the end.
    runtime_.step(1.0f / 60.0f);
    keyboard_.handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w, /*repeat=*/true));
    Frame();
    EXPECT_FALSE(runtime_.input().keyDown("w"));  // a key repeat is no new press
    EXPECT_FALSE(runtime_.input().keyDown("f3"));
    EXPECT_EQ(vertical_, 1.0f);  // still held
}

TEST_F(SdlKeyboardInputTest, LosingFocusLetsGoOfEveryKey) {
    Down(SDL_SCANCODE_D, SDLK_d);
    Frame();
    EXPECT_EQ(horizontal_, 1.0f);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    keyboard_.handle(focus);
    // D never gets a key-up, so the zero below can only come from the focus event.
    Frame();
    EXPECT_EQ(horizontal_, 0.0f);
}

}  // namespace
