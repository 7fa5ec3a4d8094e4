/*
 * Counts finished matches by outcome and words the line for each one and the closing summary; both
 * draw on the same public counters.
 */
#include "boot/autoplay/MatchTally.hpp"

#include <sstream>

std::string MatchTally::Add(const MatchReport& report) {
    ++played;
    victories += report.outcome == MatchOutcome::Victory;
    defeats += report.outcome == MatchOutcome::Defeat;
    timeouts += report.outcome == MatchOutcome::Timeout;
    // Without a total the running count stands in: the third match passes 3 and 3.
    return DescribeMatch(played, total_.value_or(played), report);
}

std::optional<std::string> MatchTally::Summary() const {
    if (played == 0) return std::nullopt;
    std::ostringstream out;
    // 100.0 makes the division floating-point: 1 victory in 3 prints 33.3333%.
    out << "summary: " << played << " matches, " << victories << " victories, " << defeats << " defeats, " << timeouts
        << " timeouts, win rate " << (100.0 * victories / played) << "%";
    return out.str();
}
