#pragma once
// A player policy for headless play and demos. While a round's sticker is on the board it runs
// to the nearest tile showing that sticker; otherwise it hunts the nearest upright bot,
// approaching from the arena's middle so the shove sends the bot outward. It never steers
// toward the void on purpose. It writes the joystick axes, as a player's thumb would.
#include <glm/vec3.hpp>
#include <optional>

#include "runtime/Component.hpp"

class GameController;
class Player;

class AutoplayPilot : public rt::Component {
public:
    // How close to a target point counts as there.
    float arriveRadius = 0.35f;
    // Distance behind a bot (seen from the arena's middle) from which the pilot starts its shove.
    float approachOffset = 0.9f;

protected:
    void update() override;

private:
    std::optional<glm::vec3> StickerTarget(const GameController& gc, const glm::vec3& from) const;
    std::optional<glm::vec3> HuntTarget(const GameController& gc, const glm::vec3& from) const;
    bool OverTile(const GameController& gc, const glm::vec3& point) const;
    glm::vec3 NearestTileCentre(const GameController& gc, const glm::vec3& from) const;
};
