#include "boot/MatchLoop.hpp"

#include <iostream>

#include "boot/autoplay/AutoplaySession.hpp"
#include "core/GameManager.hpp"
#include "match/GameController.hpp"
#include "match/Player.hpp"
#include "runtime/Runtime.hpp"
#include "screens/MainScreen.hpp"
#include "screens/MatchResult.hpp"

namespace {
constexpr double kResultSeconds = 2.5;  // the ended match stays in view this long
}

void MatchLoop::begin() { startMatch(); }

void MatchLoop::startMatch() {
    LastMatchResult().reset();
    // After a result, the next level or the retry opened the main screen, which built the level:
    // start it as its Play button does (the play screen replaces it). Otherwise build it here.
    if (MainScreen* main = MainScreen::Instance()) {
        main->StartGame();
    } else {
        GameController& gc = *GameController::Instance();
        gc.Init(level_.value_or(GameManager::Instance()->Data.User.Level));
        gc.StartGame();
    }
    startedAt_ = runtime_.time().time;
    endedAt_ = -1.0;
}

bool MatchLoop::frame() {
    const auto& result = LastMatchResult();
    if (!result) return true;
    const double now = runtime_.time().realtime;
    if (endedAt_ < 0.0) {
        endedAt_ = now;
        ++played_;
        MatchReport report;
        report.level = level_.value_or(GameManager::Instance()->Data.User.Level);
        report.outcome = result->victory ? MatchOutcome::Victory : MatchOutcome::Defeat;
        report.kills = Player::Instance() ? Player::Instance()->KillCount() : 0;
        report.rounds = GameController::Instance()->RoundCount();
        report.seconds = runtime_.time().time - startedAt_;
        std::cout << DescribeMatch(played_, matches_.value_or(played_), report) << std::endl;
        return true;
    }
    if (now - endedAt_ < kResultSeconds) return true;
    if (matches_ && played_ >= *matches_) return false;
    if (!level_) {
        if (result->victory)
            GameManager::Instance()->NextLevel();
        else
            GameManager::Instance()->Retry();
    }
    startMatch();
    return true;
}
