#pragma once
// Puts the kill notice where the player looks and nothing of the match lies: across the middle
// of the frame, in the band between the backdrop's sticker and the arena as the main camera
// frames them. The notice flies in from off the screen's left edge to that spot.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "runtime/Component.hpp"

struct FramingView;
class KillNotif;

class KillNoticePlacer : public rt::Component {
public:
    KillNotif* notice = nullptr;
    glm::vec2 badgeSize{400.0f, 120.0f};  // reference pixels
    glm::vec2 fallback{0.0f, 430.0f};     // where it lands when the band has no room
    float flyFrom = -900.0f;              // how far left of the spot the flight starts

    // `sticker` and `board` are world points of the backdrop's sticker (its border) and of the
    // arena's tile tops. Returns the spot, in reference pixels from the canvas's centre (y up).
    glm::vec2 Place(const FramingView& view, const std::vector<glm::vec3>& sticker, const std::vector<glm::vec3>& board);
};
