#pragma once
// The count of a run's matches and how it is printed: one line per match as it ends, one
// summary at the end of the run.
#include <optional>
#include <string>

#include "boot/autoplay/AutoplaySession.hpp"

class MatchTally {
public:
    // `total`: the matches asked for (--matches); none: each line counts the matches so far.
    explicit MatchTally(std::optional<int> total) : total_(total) {}

    // Counts `report` and returns its line: "match 2/5: level 20, victory, kills 3, rounds 4, 61.2 s".
    std::string Add(const MatchReport& report);
    // "summary: 5 matches, 3 victories, 2 defeats, 0 timeouts, win rate 60%"; none before the
    // first match.
    std::optional<std::string> Summary() const;
    // True once the matches asked for have been played.
    bool Done() const { return total_ && played >= *total_; }

    int played = 0;
    int victories = 0;
    int defeats = 0;
    int timeouts = 0;

private:
    std::optional<int> total_;
};
