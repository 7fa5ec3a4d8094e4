// How the main camera frames each arena at the start of a level, as a player sees it at
// 540x960: the board fills the frame's width to the tuned share, the backdrop's sticker reads
// large and clear above it, tile pictures are large enough to tell apart, and the kill notice
// lands whole on screen, clear of the board and the sticker, as does the countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "MatchFixture.hpp"
#include "core/ConfigManager.hpp"
#include "core/content/LevelForNumber.hpp"
#include "match/Background.hpp"
#include "match/CountDownTimer.hpp"
#include "match/HudPlacer.hpp"
#include "match/KillNotif.hpp"
#include "runtime/ui/Label.hpp"
#include "match/arena/BoardFraming.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/FollowCamera.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/SpriteRenderer.hpp"
#include "runtime/ui/CanvasScaler.hpp"

namespace {

using match_test::MatchWorld;

constexpr glm::vec2 kWindow{540.0f, 960.0f};

// The view the main camera settles on, as the framing sees it.
FramingView MainView(GameController& gc) {
    FramingView view;
    view.viewDirection = gc.vCamFT->viewDirection;
    view.fieldOfView = gc.vCam->getComponent<rt::Camera>()->fieldOfView;
    view.aspect = kWindow.x / kWindow.y;
    view.focus = gc.vCamFT->focus();
    view.distance = glm::length(gc.vCamFT->desiredPosition() - view.focus);
    return view;
}

struct PixelBox {
    glm::vec2 min{1e9f}, max{-1e9f};
    void add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    glm::vec2 size() const { return max - min; }
    bool overlaps(const PixelBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

PixelBox Projected(const FramingView& view, const std::vector<glm::vec3>& points) {
    PixelBox box;
    for (const glm::vec3& p : points) box.add(view.Project(p) * kWindow);
    return box;
}

// The corners of a sticker slot's part (a renderer lying in its object's x-y plane).
std::vector<glm::vec3> Corners(const rt::Transform& t, glm::vec2 size) {
    std::vector<glm::vec3> corners;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) corners.push_back(t.position() + t.rotation() * glm::vec3(sx * size.x, sy * size.y, 0.0f));
    return corners;
}

}  // namespace

TEST(BoardFraming, EveryLevelFramesItsBoardTheStickersTheKillNoticeAndTheCountdown) {
    MatchWorld world;
    const std::vector<LevelConfig>& levels = ConfigManager::Instance()->Levels;
    for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
        SCOPED_TRACE(level);
        world.Build(level);
        GameController& gc = world.gc();
        const LevelConfig& record = LevelForNumber(levels, level);
        const ArenaLayout& layout = ConfigManager::Instance()->content.Arena(record.MapType);
        const FramingView view = MainView(gc);
        const std::vector<glm::vec3> board = BoardOutline(layout);

        EXPECT_NEAR(WidthShare(board, view), world.data().settings.boardWidthShare, 0.01f);
        const PixelBox tiles = Projected(view, board);
        EXPECT_GE(tiles.min.x, 0.0f);
        EXPECT_LE(tiles.max.x, kWindow.x);
        EXPECT_GE(tiles.min.y, 0.0f) << "the whole board is in view";
        EXPECT_LE(tiles.max.y, kWindow.y);
        EXPECT_GT(view.Project(glm::vec3(0.0f)).y, 2.0f / 3.0f) << "the player starts in the lower third";

        // The backdrop's sticker: at least 130 px tall, and above the board, not over it.
        const Background& backdrop = *gc.CurrentBackground();
        const rt::SpriteRenderer& picture = *backdrop.boardStickerRend;
        const PixelBox sticker = Projected(view, Corners(picture.transform(), picture.size));
        EXPECT_GE(sticker.size().y, 130.0f);
        const rt::MeshRenderer& backing = *backdrop.boardBgRend;
        const PixelBox slot = Projected(view, Corners(backing.transform(), glm::vec2(backing.mesh.size) * 1.12f));
        EXPECT_LT(slot.max.y, tiles.min.y);

        // The smallest tile picture, across.
        float smallest = 1e9f;
        for (const Platform* tile : gc.CurrentMap()->platforms)
            smallest = std::min(smallest, Projected(view, Corners(tile->stickerRend->transform(), tile->stickerRend->size)).size().x);
        EXPECT_GE(smallest, 48.0f);

        // The kill notice's landing spot, whole on screen and clear of both.
        const KillNotif& notice = *KillNotif::Instance();
        const glm::vec2 spot(notice.endTrans->localPosition());
        const glm::vec2 size = world.data().hud.killNotice.size;
        const float toWindow = kWindow.y / rt::kReferenceSize.y;
        PixelBox badge;
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                const glm::vec2 ref = spot + glm::vec2(sx, sy) * size;
                badge.add({kWindow.x * 0.5f + ref.x * toWindow, kWindow.y * 0.5f - ref.y * toWindow});
            }
        EXPECT_GE(badge.min.x, 0.0f);
        EXPECT_LE(badge.max.x, kWindow.x);
        EXPECT_GE(badge.min.y, 0.0f);
        EXPECT_FALSE(badge.overlaps(slot)) << "clear of the backdrop's sticker";
        EXPECT_FALSE(badge.overlaps(tiles)) << "clear of the board";

        // The countdown's digit, in the sky above the sticker: whole on screen, clear of it, and
        // still large.
        const rt::GameObject& countdown = gc.countDownTimer->gameObject();
        const float fontSize = gc.countDownTimer->text->fontSize;
        const float digitHalf = 0.5f * HudPlacer::kDigitHeightPerFontSize * fontSize * toWindow;
        const float digitY = kWindow.y * 0.5f - countdown.transform().localPosition().y * toWindow;
        EXPECT_GE(digitY - digitHalf, 0.0f);
        EXPECT_LE(digitY + digitHalf, slot.min.y) << "clear of the backdrop's sticker";
        EXPECT_GE(fontSize * toWindow, 80.0f) << "a digit a glance reads";
    }
}
