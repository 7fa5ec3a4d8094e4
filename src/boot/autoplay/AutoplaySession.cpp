/*
 * Runs one match at a fixed frame length and sums it up in a `MatchReport`. `PlayMatch` and the
 * result screens communicate through `LastMatchResult()`: it is emptied before the level is built,
 * and the loop steps the runtime until something fills it. The game controller must already exist,
 * since it is used unchecked.
 */
#include "boot/autoplay/AutoplaySession.hpp"

#include <fmt/format.h>

#include "match/GameController.hpp"
#include "match/Player.hpp"
#include "runtime/Runtime.hpp"
#include "screens/MatchResult.hpp"

const char* OutcomeName(MatchOutcome outcome) {
    switch (outcome) {
        case MatchOutcome::Victory: return "victory";
        case MatchOutcome::Defeat: return "defeat";
        case MatchOutcome::Timeout: return "timeout";
        case MatchOutcome::Stopped: return "stopped";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

std::string DescribeMatch(int index, int total, const MatchReport& r) {
    return fmt::format("match {}/{}: level {}, {}, kills {}, rounds {}, {:.1f} s", index, total, r.level,
                       OutcomeName(r.outcome), r.kills, r.rounds, r.seconds);
}

AutoplaySession::AutoplaySession(rt::Runtime& runtime, float frameSeconds, double maxMatchSeconds,
                                 std::function<bool()> stopRequested)
    : runtime_(runtime),
      frameSeconds_(frameSeconds),
      maxMatchSeconds_(maxMatchSeconds),
      stopRequested_(std::move(stopRequested)) {}

MatchReport AutoplaySession::PlayMatch(int level) {
    GameController& gc = *GameController::Instance();
    // A result left from the previous match would end the loop before its first step.
    LastMatchResult().reset();
    gc.Init(level);
    runtime_.step(frameSeconds_);  // the built level shows for a frame, as it would behind the play button
    gc.StartGame();
    const double startedAt = runtime_.time().time;

    MatchReport report;
    report.level = level;
    while (!LastMatchResult()) {
        // Measured in game time, so a slow machine does not cause a timeout.
        if (runtime_.time().time - startedAt > maxMatchSeconds_) {
            report.outcome = MatchOutcome::Timeout;
            break;
        }
        // An empty function is allowed and means no outside stop; calling it would throw.
        if (stopRequested_ && stopRequested_()) {
            report.outcome = MatchOutcome::Stopped;
            break;
        }
        runtime_.step(frameSeconds_);
    }
    // Without a result, the timeout or stop set in the loop stands.
    if (const auto& result = LastMatchResult()) report.outcome = result->victory ? MatchOutcome::Victory : MatchOutcome::Defeat;
    const Player* player = Player::Instance();
    report.kills = player ? player->KillCount() : 0;
    report.rounds = gc.RoundCount();
    report.seconds = runtime_.time().time - startedAt;
    return report;
}
