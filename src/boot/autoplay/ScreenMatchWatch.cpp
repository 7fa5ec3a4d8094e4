/*
 * Turns what is seen after each frame into one report per match: a rising edge of the game's
 * started flag opens a report, and the first end screen seen after that fills it in and returns
 * it.
 */
#include "boot/autoplay/ScreenMatchWatch.hpp"

#include "core/GameManager.hpp"
#include "match/GameController.hpp"
#include "match/Player.hpp"
#include "runtime/Runtime.hpp"
#include "ui/GUIManager.hpp"
#include "ui/UIPanel.hpp"

std::optional<MatchReport> ScreenMatchWatch::AfterFrame() {
    const GameController* gc = GameController::Instance();
    const bool started = gc && gc->IsGameStarted();
    // Another start before an end screen replaces the open report.
    if (started && !wasStarted_) {
        running_ = true;
        current_ = {};
        current_.level = GameManager::Instance() ? GameManager::Instance()->Data.User.Level : 0;
        startedAt_ = runtime_.time().time;
    }
    // Stored ahead of the early returns, so a lasting started state counts as one start.
    wasStarted_ = started;
    if (!running_) return std::nullopt;
    const GUIManager* gui = GUIManager::Instance();
    UIPanel* screen = gui ? gui->GetCurrentScreen() : nullptr;
    const UI_PANEL id = screen ? screen->GetID() : UI_PANEL::NONE;
    if (id != UI_PANEL::VictoryScreen && id != UI_PANEL::DefeatScreen) return std::nullopt;
    // The end screen can stay up for many frames; this keeps it to one report.
    running_ = false;
    current_.outcome = id == UI_PANEL::VictoryScreen ? MatchOutcome::Victory : MatchOutcome::Defeat;
    current_.kills = Player::Instance() ? Player::Instance()->KillCount() : 0;
    current_.rounds = gc ? gc->RoundCount() : 0;
    current_.seconds = runtime_.time().time - startedAt_;
    return current_;
}
