/*
 * Chooses one target point per physics step and turns it into joystick axes. `fixedUpdate` notices
 * a change of the board's sticker and lets `BeginRound` draw the reaction time and a possible
 * mistake. The target is then the first that applies: the misread tile, the nearest matching tile,
 * or a bot to shove. Distances are measured on the ground plane, with height dropped by `flat`.
 * The random draws come from the runtime's generator, so adding or reordering one changes how a
 * seeded run plays out.
 */
#include "boot/autoplay/AutoplayPilot.hpp"

#include <glm/geometric.hpp>
#include <algorithm>
#include <limits>
#include <vector>

#include "match/Bot.hpp"
#include "match/GameController.hpp"
#include "match/Map.hpp"
#include "match/Platform.hpp"
#include "match/Player.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {
glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}
}  // namespace

void AutoplayPilot::fixedUpdate() {
    rt::Input& input = runtime().input();
    GameController* gc = GameController::Instance();
    Player* player = Player::Instance();
    // Every early exit writes zero axes, so that a direction from an earlier step does not keep
    // the player running.
    if (!gc || !player || !gc->IsGameStarted() || gc->IsLevelPassed() || !gc->CurrentMap() || !player->IsOnPlatform()) {
        input.setAxes(0.0f, 0.0f);
        return;
    }
    const rt::SpriteRenderer* board = gc->BoardSticker();
    const rt::Sprite shown = board ? board->sprite : rt::Sprite{};
    // An empty board counts as a change too. It clears the remembered sticker, so the same sticker
    // shown again after a blank starts a new round.
    if (shown != roundSticker_) {
        roundSticker_ = shown;
        misread_ = nullptr;
        if (!shown.Empty()) BeginRound(*gc);
    }
    const double now = runtime().physicsTime();
    const glm::vec3 here = player->transform().position();
    std::optional<glm::vec3> target;
    const bool roundShown = !shown.Empty() && now >= reactAt_;
    // The mistake lasts from `reactAt_` to `recheckAt_`. With a round seen at 10.0, a reaction of
    // 0.4 and a recheck of 0.5, the pilot hunts until 10.4, runs to the wrong tile until 10.9,
    // then to the right one.
    if (roundShown && misread_ && now < recheckAt_) target = misread_->transform().position();
    if (roundShown && !target) target = StickerTarget(*gc, here);
    // Also reached while the board is still being read, and when no tile shows the sticker.
    if (!target) target = HuntTarget(*gc, here);
    if (!target) {
        input.setAxes(0.0f, 0.0f);
        return;
    }
    glm::vec3 toward = flat(*target - here);
    const float distance = glm::length(toward);
    // With a positive radius a distance of 0 stops here, which keeps the division below from
    // dividing by zero.
    if (distance < settings.arriveRadius) {
        input.setAxes(0.0f, 0.0f);
        return;
    }
    glm::vec3 direction = toward / distance;
    // Never run off the board: when the next stride leaves the tiles, head for the nearest tile instead.
    if (!roundShown && !OverTile(*gc, here + direction * 0.8f)) {
        // With no tile at all this falls back to `here`; `back` is then zero and the direction
        // stays as it was, since a zero vector cannot be normalized.
        const glm::vec3 nearest = NearestTile(*gc, here, [](const Platform&) { return true; }).value_or(here);
        const glm::vec3 back = flat(nearest - here);
        if (glm::length(back) > 1e-4f) direction = glm::normalize(back);
    }
    // Ease off near the target so the player does not overshoot a tile's edge.
    const float strength = distance < 1.0f ? 0.5f + 0.5f * distance : 1.0f;
    // At distance 0.4 the strength is 0.5 + 0.2 = 0.7; from 1 upward it is full.
    input.setAxes(direction.x * strength, direction.z * strength);
}

void AutoplayPilot::BeginRound(const GameController& gc) {
    rt::Random& random = runtime().random();
    const double now = runtime().physicsTime();
    reactAt_ = now + random.rangeFloat(settings.reactionMin, settings.reactionMax);
    // Counted, then walked to the drawn one: no list is built for it.
    const std::vector<Platform*>& tiles = gc.CurrentMap()->platforms;
    const auto looksAlike = [this](const Platform* tile) {
        // A look-alike is any tile with a sticker other than the board's; tiles without one are
        // not candidates.
        return tile->stickerRend && !tile->stickerRend->sprite.Empty() && tile->stickerRend->sprite != roundSticker_;
    };
    const int lookAlikes = static_cast<int>(std::count_if(tiles.begin(), tiles.end(), looksAlike));
    // At 0.05 per tile, 8 wrong tiles would give 0.4, which a maximum of 0.3 cuts to 0.3.
    const float chance =
        std::min(settings.misreadChancePerWrongTile * static_cast<float>(lookAlikes), settings.maxMisreadChance);
    // With no look-alikes the test ends before `value01`, so such a round uses up no random number
    // for it.
    if (lookAlikes == 0 || random.value01() >= chance) return;
    int drawn = random.range(0, lookAlikes);
    // Only look-alikes count `drawn` down: a draw of 2 passes two of them and takes the third. It
    // is negative afterwards, so no later tile can match.
    for (const Platform* tile : tiles)
        if (looksAlike(tile) && drawn-- == 0) misread_ = tile;
    // Counted from the end of the reaction, so reading time does not shorten the mistake.
    recheckAt_ = reactAt_ + random.rangeFloat(settings.recheckMin, settings.recheckMax);
}

std::optional<glm::vec3> AutoplayPilot::StickerTarget(const GameController& gc, const glm::vec3& from) const {
    const rt::SpriteRenderer* board = gc.BoardSticker();
    if (!board || board->sprite.Empty()) return std::nullopt;
    return NearestTile(gc, from, [&board](const Platform& tile) {
        return tile.stickerRend && tile.stickerRend->sprite == board->sprite;
    });
}

std::optional<glm::vec3> AutoplayPilot::HuntTarget(const GameController& gc, const glm::vec3& from) const {
    glm::vec3 middle(0.0f);
    const auto& tiles = gc.CurrentMap()->platforms;
    for (const Platform* tile : tiles) middle += tile->transform().position();
    middle /= static_cast<float>(tiles.size());

    const Bot* prey = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Bot* bot : gc.Bots()) {
        // Bots that are already down, off the platforms or inactive are no prey.
        if (bot->IsRagDoll() || !bot->IsOnPlatform() || !bot->gameObject().activeInHierarchy()) continue;
        const float d = glm::length(flat(bot->transform().position() - from));
        if (d < bestDistance) {
            bestDistance = d;
            prey = bot;
        }
    }
    if (!prey) return std::nullopt;
    const glm::vec3 botPosition = prey->transform().position();
    glm::vec3 outward = flat(botPosition - middle);
    // A bot standing at the middle has no outward direction, so +z is used in place of normalizing
    // a near-zero vector.
    outward = glm::length(outward) > 1e-3f ? glm::normalize(outward) : glm::vec3(0.0f, 0.0f, 1.0f);
    const float offset = settings.approachOffset;
    // With the middle at x = 0, a bot at x = 4 and an offset of 1, the approach point is x = 3 and
    // the run-through target x = 5.
    const glm::vec3 approach = botPosition - outward * offset;
    // Far from the approach point: get behind the bot first; there: run through it.
    if (glm::length(flat(approach - from)) > offset * 0.6f && bestDistance > offset * 0.8f)
        return approach;
    // Aims one unit beyond the bot, so the player does not slow down or stop on reaching it.
    return botPosition + outward;
}

bool AutoplayPilot::OverTile(const GameController& gc, const glm::vec3& point) const {
    for (const Platform* tile : gc.CurrentMap()->platforms) {
        // Once the fall has begun, a tile marked to fall no longer counts as ground.
        if (tile->willFall && gc.isPlatformFalling) continue;
        const rt::Collider* collider = tile->gameObject().getComponent<rt::Collider>();
        if (!collider) continue;
        const rt::Bounds b = collider->bounds();
        // Height is ignored and the edges count as inside.
        if (point.x >= b.min.x && point.x <= b.max.x && point.z >= b.min.z && point.z <= b.max.z) return true;
    }
    return false;
}

std::optional<glm::vec3> AutoplayPilot::NearestTile(const GameController& gc, const glm::vec3& from,
                                                    const std::function<bool(const Platform&)>& accept) const {
    std::optional<glm::vec3> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Platform* tile : gc.CurrentMap()->platforms) {
        if (!accept(*tile)) continue;
        const glm::vec3 centre = tile->transform().position();
        const float d = glm::length(flat(centre - from));
        // Strictly nearer, so of two equally near tiles the first in the map's list wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = centre;
        }
    }
    return best;
}
