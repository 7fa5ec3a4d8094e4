#include "match/KillNoticePlacer.hpp"

#include <algorithm>

#include "match/KillNotif.hpp"
#include "match/arena/BoardFraming.hpp"
#include "runtime/Transform.hpp"
#include "runtime/ui/CanvasScaler.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace {
// Room kept between the badge and what it must stay clear of, reference pixels.
constexpr float kClearance = 8.0f;

void MoveTo(rt::Transform* t, glm::vec2 position) {
    if (t) t->localPosition = {position.x, position.y, t->localPosition.z};
}
}  // namespace

glm::vec2 KillNoticePlacer::Place(const FramingView& view, const std::vector<glm::vec3>& sticker,
                                  const std::vector<glm::vec3>& board) {
    // Frame y runs 0 (top) to 1 (bottom); the canvas's y runs up from its centre.
    const auto toCanvas = [](float frameY) { return (0.5f - frameY) * rt::kReferenceSize.y; };
    float stickerBottom = rt::kReferenceSize.y * 0.5f;
    for (const glm::vec3& p : sticker) stickerBottom = std::min(stickerBottom, toCanvas(view.Project(p).y));
    float boardTop = -rt::kReferenceSize.y * 0.5f;
    for (const glm::vec3& p : board) boardTop = std::max(boardTop, toCanvas(view.Project(p).y));
    glm::vec2 spot = fallback;
    if (stickerBottom - boardTop >= badgeSize.y + 2.0f * kClearance) spot = {0.0f, 0.5f * (stickerBottom + boardTop)};
    if (notice) {
        MoveTo(notice->endTrans, spot);
        MoveTo(notice->startTrans, {spot.x + flyFrom, spot.y});
        MoveTo(notice->graphicTrans, {spot.x + flyFrom, spot.y});
    }
    return spot;
}
