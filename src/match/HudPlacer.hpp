#pragma once
// Puts the match's numbers where the player looks and nothing of the match lies, for the way the
// main camera frames the current arena: the countdown in the sky above the backdrop's sticker
// (made smaller where a close camera leaves little sky), and the kill notice across the middle
// of the frame, in the band between the sticker and the arena, flying in from off the screen's
// left edge.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "runtime/Component.hpp"

struct FramingView;
class CountDownTimer;
class KillNotif;

class HudPlacer : public rt::Component {
public:
    KillNotif* notice = nullptr;
    glm::vec2 badgeSize{400.0f, 120.0f};  // reference pixels
    glm::vec2 badgeFallback{0.0f, 430.0f};  // where it lands when the band has no room
    float flyFrom = -900.0f;              // how far left of its spot the flight starts
    CountDownTimer* countdown = nullptr;
    float countdownFontSize = 300.0f;     // the tuned size, the largest it is drawn at

    struct Placement {
        glm::vec2 badge{0.0f};
        glm::vec2 countdown{0.0f};
        float countdownFontSize = 0.0f;
    };
    // `sticker` and `board` are world points of the backdrop's sticker (with its border) and of
    // the arena's tile tops. Positions are reference pixels from the canvas's centre, y up.
    Placement Place(const FramingView& view, const std::vector<glm::vec3>& sticker, const std::vector<glm::vec3>& board);

    // The height a countdown digit takes (outline and shadow included), per unit of font size.
    static constexpr float kDigitHeightPerFontSize = 0.9f;
};
