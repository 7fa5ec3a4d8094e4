/*
 * Converts between system clock moments and date texts. Both directions divide a moment into whole
 * seconds and a non-negative fraction in 100 ns ticks: formatting gets them from Split, parsing
 * reads them from the text and adds them up at the end. The C library supplies the local time
 * rules, while texts with an explicit zone are computed with chrono alone. Parsing reports bad
 * input by an empty optional.
 */
#include "util/IsoDateTime.hpp"

#include <cstdio>
#include <ctime>

namespace util {

namespace {

using Clock = std::chrono::system_clock;
// The finest unit of the round-trip form.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
// Must match Ticks: seven digits count units of 1/10,000,000 second.
constexpr std::size_t kFractionDigits = 7;

// Whole seconds since the epoch (rounded down) and the 100 ns ticks within that second.
struct SplitTime {
    std::time_t seconds;
    int64_t ticks;
};

// Floor instead of truncation keeps the ticks non-negative before 1970: 0.25 s before the epoch
// becomes second -1 with 7,500,000 ticks.
SplitTime Split(Clock::time_point time) {
    const auto whole = std::chrono::floor<std::chrono::seconds>(time);
    const auto ticks = std::chrono::floor<Ticks>(time - whole).count();
    return {static_cast<std::time_t>(whole.time_since_epoch().count()), ticks};
}

// Reads exactly `count` decimal digits starting at `pos`.
std::optional<int> ReadDigits(std::string_view text, std::size_t pos, std::size_t count) {
    // Text that is too short yields nothing, so callers may ask for fixed positions without
    // checking the length first.
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The whole seconds that the clock can hold together with any fraction: years before 1678 and
// after 2261 lie outside a clock counted in nanoseconds.
constexpr std::chrono::seconds kFirstSecond =
    std::chrono::ceil<std::chrono::seconds>(Clock::time_point::min().time_since_epoch()) + std::chrono::seconds{1};
// The second of margin at either end leaves room for a fraction below one second to be added
// without overflowing the clock.
constexpr std::chrono::seconds kLastSecond =
    std::chrono::floor<std::chrono::seconds>(Clock::time_point::max().time_since_epoch()) - std::chrono::seconds{1};

// The range is checked in seconds, before the cast to the clock's finer unit could overflow.
std::optional<Clock::time_point> ToClock(std::chrono::seconds sinceEpoch) {
    if (sinceEpoch < kFirstSecond || sinceEpoch > kLastSecond) return std::nullopt;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(sinceEpoch));
}

// False past the end of the text, so it also serves for optional characters.
bool Expect(std::string_view text, std::size_t pos, char c) {
    return pos < text.size() && text[pos] == c;
}

}  // namespace

// The fraction comes from Split and not from the broken-down time, because std::tm holds whole
// seconds only.
std::string FormatIsoDateTime(Clock::time_point time) {
    const SplitTime split = Split(time);
    std::tm local{};
    localtime_r(&split.seconds, &local);

    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d",
                               local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                               local.tm_hour, local.tm_min, local.tm_sec);
    std::string text(buffer, static_cast<std::size_t>(length));

    if (split.ticks != 0) {
        // Zero padding keeps the place value: 50 ticks print as ".0000050" and become ".000005"
        // once the trailing zeros go. As the ticks are not zero here, a digit remains after the
        // dot.
        std::snprintf(buffer, sizeof buffer, ".%0*lld", static_cast<int>(kFractionDigits),
                      static_cast<long long>(split.ticks));
        std::string fraction(buffer);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += fraction;
    }

    const long offset = local.tm_gmtoff;
    // The sign is printed separately, since division and remainder of a negative offset would both
    // be negative: -12600 seconds gives 12600, then 3 hours and 30 minutes, so "-03:30".
    const long magnitude = offset < 0 ? -offset : offset;
    length = std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", offset < 0 ? '-' : '+',
                           magnitude / 3600, magnitude % 3600 / 60);
    text.append(buffer, static_cast<std::size_t>(length));
    return text;
}

std::optional<Clock::time_point> ParseIsoDateTime(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss
    const auto year = ReadDigits(text, 0, 4);
    const auto month = ReadDigits(text, 5, 2);
    const auto day = ReadDigits(text, 8, 2);
    const auto hour = ReadDigits(text, 11, 2);
    const auto minute = ReadDigits(text, 14, 2);
    const auto second = ReadDigits(text, 17, 2);
    // This has to come before the optionals are dereferenced below. It also proves that the text
    // has at least 19 characters.
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (!Expect(text, 4, '-') || !Expect(text, 7, '-') || !Expect(text, 10, 'T') ||
        !Expect(text, 13, ':') || !Expect(text, 16, ':')) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // The calendar check covers month lengths and leap years, so 2023-02-29 is refused. A leap
    // second written as 60 is refused too.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

    // The fixed part "yyyy-MM-ddTHH:mm:ss" is 19 characters long; a fraction or a zone may follow.
    std::size_t pos = 19;
    Ticks fraction{0};
    if (Expect(text, pos, '.')) {
        ++pos;
        int64_t ticks = 0;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit refuses the whole text instead of being rounded away.
            if (++digits > kFractionDigits) return std::nullopt;
            ticks = ticks * 10 + (text[pos] - '0');
            ++pos;
        }
        // A dot needs at least one digit after it.
        if (digits == 0) return std::nullopt;
        // Scales a short fraction to ticks: ".5" reads as 5 and six multiplications make it
        // 5,000,000.
        for (std::size_t i = digits; i < kFractionDigits; ++i) ticks *= 10;
        fraction = Ticks{ticks};
    }

    // Whatever is left must be a zone in full, so trailing characters make the text fail below.
    const std::string_view zone = text.substr(pos);
    std::optional<Clock::time_point> whole;
    if (zone.empty()) {
        // Local wall-clock time: let the C library apply the local offset and daylight rule.
        std::tm local{};
        local.tm_year = *year - 1900;
        local.tm_mon = *month - 1;
        local.tm_mday = *day;
        local.tm_hour = *hour;
        local.tm_min = *minute;
        local.tm_sec = *second;
        // A negative value asks mktime to work out whether daylight time applies on that date.
        local.tm_isdst = -1;
        const std::time_t seconds = std::mktime(&local);
        if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
        whole = ToClock(std::chrono::seconds{seconds});
    } else {
        std::chrono::minutes offset{0};
        if (zone != "Z") {
            const auto offsetHours = ReadDigits(zone, 1, 2);
            const auto offsetMinutes = ReadDigits(zone, 4, 2);
            // The length test stands first, so the indexing after it stays inside the zone text.
            if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' ||
                !offsetHours || !offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) {
                return std::nullopt;
            }
            offset = std::chrono::hours{*offsetHours} + std::chrono::minutes{*offsetMinutes};
            if (zone[0] == '-') offset = -offset;
        }
        // Local time is UTC plus the offset, so the offset is subtracted: 18:37:09+05:30 becomes
        // 13:07:09 UTC.
        const std::chrono::sys_seconds utc = std::chrono::sys_days{date} +
                                             std::chrono::hours{*hour} +
                                             std::chrono::minutes{*minute} +
                                             std::chrono::seconds{*second} - offset;
        whole = ToClock(utc.time_since_epoch());
    }
    if (!whole) return std::nullopt;
    // The fraction is added forward even before 1970, which mirrors the floor in Split.
    return *whole + std::chrono::duration_cast<Clock::duration>(fraction);
}

// The fraction is dropped by the floor in Split. The fields have fixed widths, so for four-digit
// years the stamps sort by name in time order.
std::string FormatCompactUtc(Clock::time_point time) {
    const std::time_t seconds = Split(time).seconds;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(buffer, length);
}

}  // namespace util
