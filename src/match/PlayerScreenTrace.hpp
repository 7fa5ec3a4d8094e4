#pragma once
// Tells the match trace where the player is on screen: a "player_screen" event every
// kSampleSeconds of game time while the match is played and a camera films it, with the player's root projected into
// reference pixels (the 1080x1920 frame, from the top-left, y down), as drawn that frame.
#include "runtime/Component.hpp"

class PlayerScreenTrace : public rt::Component {
public:
    static constexpr double kSampleSeconds = 0.25;

    PlayerScreenTrace() : Component(false) {}
    void start() override;

private:
    rt::Sequence Sample();
};
