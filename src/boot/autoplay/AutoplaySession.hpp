#pragma once
// Plays whole matches headless with the autoplay pilot: builds the level, starts it, steps the
// frame loop until a result screen opens or the match runs too long.
#include <functional>
#include <string>

namespace rt {
class Runtime;
}

enum class MatchOutcome { Victory, Defeat, Timeout, Stopped };

struct MatchReport {
    int level = 0;
    MatchOutcome outcome = MatchOutcome::Timeout;
    int kills = 0;
    int rounds = 0;
    double seconds = 0.0;  // game seconds from the start of play to the result
};

const char* OutcomeName(MatchOutcome outcome);
std::string DescribeMatch(int index, int total, const MatchReport& report);

class AutoplaySession {
public:
    // `stopRequested` is polled every frame (a signal from outside ends the match as stopped).
    AutoplaySession(rt::Runtime& runtime, float frameSeconds, double maxMatchSeconds,
                    std::function<bool()> stopRequested);

    // Builds `level` afresh (as the main screen does) and plays it to its end.
    MatchReport PlayMatch(int level);

private:
    rt::Runtime& runtime_;
    float frameSeconds_;
    double maxMatchSeconds_;
    std::function<bool()> stopRequested_;
};
