/*
 * Runs one endless coroutine that wakes at the end of each frame and, when a sample is due,
 * projects the player's drawn position and sends it to the match trace. Samples that fall outside
 * play, or without a trace, player or camera, are dropped and not made up later.
 */
#include "match/PlayerScreenTrace.hpp"

#include "match/GameController.hpp"
#include "core/MatchTrace.hpp"
#include "match/Player.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/DrawnPoses.hpp"
#include "runtime/ui/CanvasScaler.hpp"

void PlayerScreenTrace::start() { startSequence(Sample()); }

rt::Sequence PlayerScreenTrace::Sample() {
    double next = runtime().time().time;
    for (;;) {
        // At the end of the frame the camera has moved and the frame has been drawn.
        co_await rt::endOfFrame();
        const double now = runtime().time().time;
        // The small tolerance absorbs rounding in the clock. Due times stay on a fixed grid:
        // starting from 0, a frame at 0.9 yields one sample, and the next is due at 1.0.
        if (now + 1e-9 < next) continue;
        while (next <= now + 1e-9) next += kSampleSeconds;
        GameController* gc = GameController::Instance();
        const Player* player = Player::Instance();
        const std::optional<rt::CameraView>& view = runtime().cameraView();
        if (!gc || !gc->trace || !gc->trace->Enabled() || !player || !view) continue;
        if (!gc->IsGameStarted() || gc->IsLevelPassed()) continue;  // the match is being played
        const rt::Screen& screen = runtime().screen();
        // Keeps the size at 1 by 1 or more, even if the screen reports 0.
        const glm::ivec2 window(std::max(screen.width, 1), std::max(screen.height, 1));
        const std::optional<glm::vec2> at = view->toScreen(rt::DrawnPosition(player->gameObject()), glm::vec2(window));
        if (!at) continue;
        const glm::vec2 reference = rt::windowToCanvas(*at, window);
        gc->TraceEvent("player_screen", {{"x", reference.x}, {"y", reference.y}});
    }
}
