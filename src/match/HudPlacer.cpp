/*
 * Projects the sticker's and the board's world points through the camera's framing, turns them
 * into canvas heights, and fits the badge below the sticker and the countdown above it. The result
 * is returned, and also written to the notice and the countdown when those are set.
 */
#include "match/HudPlacer.hpp"

#include <algorithm>

#include "match/CountDownTimer.hpp"
#include "match/KillNotif.hpp"
#include "match/arena/BoardFraming.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Transform.hpp"
#include "runtime/ui/CanvasScaler.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace {
// Room kept between a number and what it must stay clear of, reference pixels.
constexpr float kClearance = 8.0f;

void MoveTo(rt::Transform* t, glm::vec2 position) {
    if (t) t->setLocalPosition({position.x, position.y, t->localPosition().z});
}
}  // namespace

HudPlacer::Placement HudPlacer::Place(const FramingView& view, const std::vector<glm::vec3>& sticker,
                                      const std::vector<glm::vec3>& board) {
    // Frame y runs 0 (top) to 1 (bottom); the canvas's y runs up from its centre.
    const float canvasTop = rt::kReferenceSize.y * 0.5f;
    const auto toCanvas = [canvasTop](float frameY) { return (0.5f - frameY) * 2.0f * canvasTop; };
    // Starting at opposite edges lets a point inside the frame take over; an empty sticker leaves
    // the whole height as sky.
    float stickerBottom = canvasTop, stickerTop = -canvasTop;
    for (const glm::vec3& p : sticker) {
        const float y = toCanvas(view.Project(p).y);
        stickerBottom = std::min(stickerBottom, y);
        stickerTop = std::max(stickerTop, y);
    }
    float boardTop = -canvasTop;
    for (const glm::vec3& p : board) boardTop = std::max(boardTop, toCanvas(view.Project(p).y));

    Placement placed;
    placed.badge = badgeFallback;
    // With the default badge, 120 high, the band must measure at least 136: a sticker bottom at
    // 300 and a board top at 100 put the badge at 200.
    if (stickerBottom - boardTop >= badgeSize.y + 2.0f * kClearance) placed.badge = {0.0f, 0.5f * (stickerBottom + boardTop)};
    // A sky of 180 caps the font size at 200, as a digit takes 0.9 of it; no sky gives 0, not a
    // negative size.
    const float sky = std::max(0.0f, canvasTop - stickerTop - 2.0f * kClearance);
    placed.countdownFontSize = std::min(countdownFontSize, sky / kDigitHeightPerFontSize);
    placed.countdown = {0.0f, 0.5f * (canvasTop + stickerTop)};

    if (notice) {
        MoveTo(notice->endTrans, placed.badge);
        MoveTo(notice->startTrans, {placed.badge.x + flyFrom, placed.badge.y});
        MoveTo(notice->graphicTrans, {placed.badge.x + flyFrom, placed.badge.y});
    }
    if (countdown) {
        MoveTo(&countdown->transform(), placed.countdown);
        if (countdown->text) countdown->text->fontSize = placed.countdownFontSize;
    }
    return placed;
}
