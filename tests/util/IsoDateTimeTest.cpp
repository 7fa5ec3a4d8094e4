/*
 * Checks the conversion of clock times to ISO 8601 text and back. One fixed moment plus a small
 * extra drives most cases, while a LocalZone sets the zone that local times are written and read
 * in. The text carries at most seven fraction digits, so round trips are compared with the time
 * cut to 100 ns. Malformed texts and moments the clock can't hold must give nullopt, not a nearby
 * time.
 */
#include "util/IsoDateTime.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "LocalZone.hpp"

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;

// 2024-03-05 13:07:09 UTC plus `extra`.
system_clock::time_point At(system_clock::duration extra = {}) {
    return sys_days{2024y / March / 5} + 13h + 7min + 9s + extra;
}

TEST(IsoDateTimeTest, FormatsLocalTimeWithTrimmedFractionAndOffset) {
    struct Case {
        const char* zone;
        system_clock::duration extra;
        const char* expected;
    };
    // POSIX zone strings count hours west of Greenwich as positive, so "IST-5:30" is ahead of UTC:
    // 13:07:09 is written as 18:37:09+05:30.
    const Case cases[] = {
        {"UTC", Ticks{1234567}, "2024-03-05T13:07:09.1234567+00:00"},
        {"UTC", 120ms, "2024-03-05T13:07:09.12+00:00"},
        {"UTC", 0s, "2024-03-05T13:07:09+00:00"},
        {"UTC", 199ns, "2024-03-05T13:07:09.0000001+00:00"},  // truncated to 100 ns
        {"UTC", 99ns, "2024-03-05T13:07:09+00:00"},
        {"IST-5:30", Ticks{1234567}, "2024-03-05T18:37:09.1234567+05:30"},
        {"NST+3:30", 500ms, "2024-03-05T09:37:09.5-03:30"},
        {"XXX-11", 11h, "2024-03-06T11:07:09+11:00"},  // local date is the next day
    };
    for (const auto& c : cases) {
        LocalZone zone(c.zone);
        EXPECT_EQ(util::FormatIsoDateTime(At(c.extra)), c.expected) << c.zone;
    }
}

TEST(IsoDateTimeTest, ParsesOffsetUtcAndLocalForms) {
    struct Case {
        const char* text;
        system_clock::duration extra;
    };
    const Case cases[] = {
        {"2024-03-05T13:07:09.1234567+00:00", Ticks{1234567}},
        {"2024-03-05T18:37:09.1234567+05:30", Ticks{1234567}},
        {"2024-03-05T09:37:09.5-03:30", 500ms},
        {"2024-03-05T13:07:09Z", 0s},
        {"2024-03-05T13:07:09.12Z", 120ms},
        // No offset: local time, here UTC+05:30.
        {"2024-03-05T18:37:09.25", 250ms},
    };
    // The zone differs from UTC, so the texts with an offset or a Z also show that the local zone
    // has no effect on them.
    LocalZone zone("IST-5:30");
    for (const auto& c : cases) {
        EXPECT_EQ(util::ParseIsoDateTime(c.text), At(c.extra)) << c.text;
    }
}

TEST(IsoDateTimeTest, RejectsMalformedOrImpossibleTexts) {
    // Besides broken shapes, these hold a day, hour and minute out of range, a point without
    // digits, an eighth fraction digit and a trailing space.
    const char* cases[] = {
        "",
        "yesterday",
        "2024-03-05",
        "2024-03-05 13:07:09Z",
        "2024-3-05T13:07:09Z",
        "2024-02-30T13:07:09Z",
        "2024-03-05T24:00:00Z",
        "2024-03-05T13:60:09Z",
        "2024-03-05T13:07:09.Z",
        "2024-03-05T13:07:09.12345678Z",
        "2024-03-05T13:07:09+0530",
        "2024-03-05T13:07:09+05:3",
        "2024-03-05T13:07:09+05:30 ",
        "2024-03-05T13:07:09z",
    };
    for (const char* text : cases) {
        EXPECT_EQ(util::ParseIsoDateTime(text), std::nullopt) << text;
    }
}

TEST(IsoDateTimeTest, RoundTripKeeps100NanosecondPrecision) {
    const system_clock::duration extras[] = {0s, 1ns, 100ns, 123456789ns, 999999999ns, 24h * 300};
    for (const char* name : {"UTC", "IST-5:30", "NST+3:30"}) {
        LocalZone zone(name);
        for (const auto extra : extras) {
            const auto time = At(extra);
            // Both parts round down: 999999999 ns becomes 999999900 ns and does not carry into the
            // next second.
            const auto expected = floor<seconds>(time) + floor<Ticks>(time - floor<seconds>(time));
            EXPECT_EQ(util::ParseIsoDateTime(util::FormatIsoDateTime(time)), expected)
                << name << " " << util::FormatIsoDateTime(time);
        }
    }
}

TEST(IsoDateTimeTest, MomentsBeyondTheClockAreRejectedAndItsEndsRoundTrip) {
    // A clock of 64-bit nanoseconds from 1970 ends at about 1677-09-21T00:12:43.145 and
    // 2262-04-11T23:47:16.854. The last two texts fall in those partial end seconds and are
    // refused as well.
    const char* beyond[] = {
        "0001-01-01T00:00:00+00:00",
        "0001-01-01T00:00:00",
        "9999-12-31T23:59:59.9999999+00:00",
        "9999-12-31T23:59:59",
        "0000-01-01T00:00:00Z",
        "1677-09-21T00:12:43Z",
        "2262-04-11T23:47:16Z",
    };
    for (const char* name : {"UTC", "NST+3:30"}) {
        LocalZone zone(name);
        for (const char* text : beyond) EXPECT_EQ(util::ParseIsoDateTime(text), std::nullopt) << name << " " << text;
        // The 2 s margin avoids the partial seconds and keeps the floor to whole seconds from
        // going below the clock's minimum. In NST+3:30 the earlier time is written with the local
        // date 1677-09-20 and must still be read back.
        for (const auto time : {system_clock::time_point::min() + 2s, system_clock::time_point::max() - 2s}) {
            const auto expected = floor<seconds>(time) + floor<Ticks>(time - floor<seconds>(time));
            EXPECT_EQ(util::ParseIsoDateTime(util::FormatIsoDateTime(time)), expected)
                << name << " " << util::FormatIsoDateTime(time);
        }
    }
}

TEST(IsoDateTimeTest, CompactUtcStampIgnoresLocalZone) {
    // In this zone the local time is 18:37:09, so a stamp that used it would differ.
    LocalZone zone("IST-5:30");
    EXPECT_EQ(util::FormatCompactUtc(At(Ticks{1234567})), "20240305T130709Z");
}

}  // namespace
