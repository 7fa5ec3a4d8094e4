#pragma once
// A player policy for headless play and demos. While a round's sticker is on the board it runs
// to the nearest tile showing that sticker; otherwise it hunts the nearest upright bot,
// approaching from the arena's middle so the shove sends the bot outward. It never steers
// toward the void on purpose. It writes the joystick axes, as a player's thumb would.
// Like a person it needs a moment to read the board and now and then heads for a look-alike
// sticker first (more likely with more wrong stickers about), correcting itself a little later.
// It decides before every physics step from the poses that step starts with, and times its
// reading and mistakes on the physics clock, so it plays the same at every frame rate. It must
// be created before the player, so that each step's axes are written before the player reads them.
#include <glm/vec3.hpp>
#include <functional>
#include <optional>

#include "boot/autoplay/AutoplaySettings.hpp"
#include "runtime/Component.hpp"
#include "runtime/Sprite.hpp"

class GameController;
class Platform;
class Player;

class AutoplayPilot : public rt::Component {
public:
    AutoplaySettings settings;

protected:
    void fixedUpdate() override;

private:
    void BeginRound(const GameController& gc);
    std::optional<glm::vec3> StickerTarget(const GameController& gc, const glm::vec3& from) const;
    std::optional<glm::vec3> HuntTarget(const GameController& gc, const glm::vec3& from) const;
    bool OverTile(const GameController& gc, const glm::vec3& point) const;
    // The centre of the nearest tile that `accept` takes, if any.
    std::optional<glm::vec3> NearestTile(const GameController& gc, const glm::vec3& from,
                                         const std::function<bool(const Platform&)>& accept) const;

    rt::Sprite roundSticker_;          // the board's sticker when last seen
    double reactAt_ = 0.0;             // when the pilot has read the board
    double recheckAt_ = 0.0;           // when a misread is noticed
    const Platform* misread_ = nullptr;  // the look-alike tile it runs to first, if any
};
