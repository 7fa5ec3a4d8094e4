/*
 * Splits a clock reading into a calendar date and a time of day and prints both at fixed width.
 */
#include "util/UtcTimestamp.hpp"

#include <fmt/format.h>

namespace util {

std::string FormatUtcMillis(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Rounds toward the past, so even a time before 1970 leaves a time of day that is not
    // negative.
    const auto millis = floor<milliseconds>(time);
    const auto days = floor<std::chrono::days>(millis);
    const year_month_day date{days};
    const hh_mm_ss<milliseconds> clock{millis - days};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count(), clock.subseconds().count());
}

}  // namespace util
