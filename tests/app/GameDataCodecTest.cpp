/*
 * Pins down the stored text of a game record: how it is written, what is read back, and which
 * faults are ignored, repaired or rejected. Most tests pass a record or a short JSON text through
 * ToStoredText or FromStoredText and compare the result. Reading ends in a record with its list of
 * repairs, a null, or a failure with a reason. The logout time is written with the local offset,
 * so tests that compare whole texts fix the time zone first.
 */
#include "app/GameDataCodec.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;

// Sets the local time zone for one test and restores the previous one afterwards.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<std::string> old_;
};

// A tick is 100 ns, so 1234567 ticks are 0.1234567 s, the seven decimals expected in the text. The
// sum converts without a cast only where the system clock counts in units that divide 100 ns.
const system_clock::time_point kLogout = sys_days{2024y / March / 5} + 13h + 7min + 9s + Ticks{1234567};

// Values such as Money 250 against a default of 0, or Sound 0 against 1, let a field lost on the
// way show up in a comparison.
GameData KnownRecord() {
    GameData data;
    data.User.Money = 250;
    data.User.Level = 7;
    data.User.Name = "Ann";
    data.User.CurrentSkin = SKIN::SANTA;
    data.User.SkinStatus = {1, 0, 1};
    data.User.SessionPlayed = 3;
    // Not exact in binary: widened to double it is about 0.100000001, yet the text must read 0.1.
    data.User.PlayTime = 0.1f;
    data.User.LastTimeLogOut = kLogout;
    data.Setting.Sound = 0;
    data.Setting.Haptic = 1;
    data.Setting.HighPerformance = 0;
    data.Setting.EnablePN = true;
    data.Setting.RequestedPN = true;
    data.Setting.AndroidPNIndexes = {{PushNotificationType::REMIND_COMEBACK, 42}};
    return data;
}

// Goes on after a difference, so one run names each field that differs. A field added to GameData
// is compared only once it is listed here.
void ExpectSameRecord(const GameData& a, const GameData& b) {
    EXPECT_EQ(a.User.Money, b.User.Money);
    EXPECT_EQ(a.User.Level, b.User.Level);
    EXPECT_EQ(a.User.Name, b.User.Name);
    EXPECT_EQ(a.User.CurrentSkin, b.User.CurrentSkin);
    EXPECT_EQ(a.User.SkinStatus, b.User.SkinStatus);
    EXPECT_EQ(a.User.SessionPlayed, b.User.SessionPlayed);
    EXPECT_EQ(a.User.PlayTime, b.User.PlayTime);
    EXPECT_EQ(a.User.LastTimeLogOut, b.User.LastTimeLogOut);
    EXPECT_EQ(a.Setting.Sound, b.Setting.Sound);
    EXPECT_EQ(a.Setting.Haptic, b.Setting.Haptic);
    EXPECT_EQ(a.Setting.HighPerformance, b.Setting.HighPerformance);
    EXPECT_EQ(a.Setting.EnablePN, b.Setting.EnablePN);
    EXPECT_EQ(a.Setting.RequestedPN, b.Setting.RequestedPN);
    EXPECT_EQ(a.Setting.AndroidPNIndexes, b.Setting.AndroidPNIndexes);
}

// The record read from `text`; fails the test when the text is not read as a record.
StoredRecord ReadRecord(const std::string& text) {
    StoredGameData stored = FromStoredText(text);
    if (auto* failure = std::get_if<StoredFailure>(&stored)) {
        ADD_FAILURE() << text << ": " << failure->Reason;
    }
    EXPECT_TRUE(std::holds_alternative<StoredRecord>(stored)) << text;
    auto* record = std::get_if<StoredRecord>(&stored);
    // A default record lets the caller finish its comparisons without a null pointer; the test has
    // failed by then.
    return record ? std::move(*record) : StoredRecord{};
}

TEST(GameDataCodecTest, StoredTextHasRecordOrderAndLocalOffset) {
    struct Case {
        const char* zone;
        const char* logout;
    };
    // POSIX zone strings count hours west of Greenwich, so IST-5:30 lies 5:30 east: 13:07 UTC
    // becomes 18:37+05:30.
    const Case cases[] = {
        {"UTC", "2024-03-05T13:07:09.1234567+00:00"},
        {"IST-5:30", "2024-03-05T18:37:09.1234567+05:30"},
    };
    for (const auto& c : cases) {
        LocalZone zone(c.zone);
        // The skin is stored as its number, but a notification type by its name.
        EXPECT_EQ(ToStoredText(KnownRecord()),
                  std::string(R"({"User":{"Money":250,"Level":7,"Name":"Ann","CurrentSkin":2,)"
                              R"("SkinStatus":[1,0,1],"SessionPlayed":3,"PlayTime":0.1,)"
                              R"("LastTimeLogOut":")") +
                      c.logout +
                      R"("},"Setting":{"Sound":0,"Haptic":1,"HighPerformance":0,)"
                      R"("EnablePN":true,"RequestedPN":true,"AndroidPNIndexes":{"REMIND_COMEBACK":42}}})")
            << c.zone;
    }
}

TEST(GameDataCodecTest, DefaultRecordStoresDefaults) {
    LocalZone zone("UTC");
    GameData data;
    // Takes off the fraction, leaving a whole second, for which the text has no decimals. A set
    // time is needed because a new record starts with the time of its construction.
    data.User.LastTimeLogOut = kLogout - Ticks{1234567};
    EXPECT_EQ(ToStoredText(data),
              R"({"User":{"Money":0,"Level":1,"Name":"Player","CurrentSkin":0,"SkinStatus":[],)"
              R"("SessionPlayed":0,"PlayTime":0.0,"LastTimeLogOut":"2024-03-05T13:07:09+00:00"},)"
              R"("Setting":{"Sound":1,"Haptic":1,"HighPerformance":1,"EnablePN":false,)"
              R"("RequestedPN":false,"AndroidPNIndexes":{}}})");
}

TEST(GameDataCodecTest, RoundTripKeepsEveryValue) {
    // After the unchanged record, each variant moves one field to an edge, such as a float with a
    // large exponent or a name that needs escapes. The lowest 32-bit integer is written as
    // -2147483647 - 1 because 2147483648 does not fit an int.
    const std::vector<std::function<void(GameData&)>> variants{
        [](GameData&) {},
        [](GameData& d) { d.User.CurrentSkin = SKIN::NONE; },
        [](GameData& d) { d.User.PlayTime = 12345.678f; },
        [](GameData& d) { d.User.PlayTime = 1e-7f; },
        [](GameData& d) { d.User.PlayTime = 3.4e38f; },
        [](GameData& d) { d.User.Money = -2147483647 - 1; },
        [](GameData& d) { d.User.Name = "Z\xC3\xB6\"e\\\n"; },
        [](GameData& d) { d.User.SkinStatus.assign(30, 1); },
        [](GameData& d) {
            d.Setting.AndroidPNIndexes = {{PushNotificationType::NONE, -1},
                                          {PushNotificationType::REMIND_COMEBACK, 2147483647}};
        },
    };
    for (const char* name : {"UTC", "NST+3:30"}) {
        LocalZone zone(name);
        for (const auto& change : variants) {
            GameData data = KnownRecord();
            change(data);
            const std::string text = ToStoredText(data);
            const StoredRecord read = ReadRecord(text);
            ExpectSameRecord(read.Data, data);
            EXPECT_TRUE(read.Repairs.empty()) << text;
            // Writing again must give the same text, which also covers whatever ExpectSameRecord
            // leaves out.
            EXPECT_EQ(ToStoredText(read.Data), text);
        }
    }
}

TEST(GameDataCodecTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    struct Case {
        const char* text;
        std::function<void(GameData&)> expectedChange;
    };
    const Case cases[] = {
        {"{}", [](GameData&) {}},
        {R"({"User":{},"Setting":{}})", [](GameData&) {}},
        {R"({"User":{"Money":5}})", [](GameData& d) { d.User.Money = 5; }},
        {R"({"Setting":{"Sound":0,"AndroidPNIndexes":{"REMIND_COMEBACK":9}}})",
         [](GameData& d) {
             d.Setting.Sound = 0;
             d.Setting.AndroidPNIndexes[PushNotificationType::REMIND_COMEBACK] = 9;
         }},
        {R"({"User":{"Money":5,"Hat":"red","Cape":{"deep":[1,2]}},"Extra":1})",
         [](GameData& d) { d.User.Money = 5; }},
    };
    for (const auto& c : cases) {
        GameData expected;
        c.expectedChange(expected);
        const StoredRecord read = ReadRecord(c.text);
        // The two records are built at different moments and no case stores a logout time, so
        // taking over the read value hides nothing.
        expected.User.LastTimeLogOut = read.Data.User.LastTimeLogOut;  // construction time
        ExpectSameRecord(read.Data, expected);
        const std::string resaved = ToStoredText(read.Data);
        EXPECT_EQ(resaved.find("Hat"), std::string::npos);
        EXPECT_EQ(resaved.find("Cape"), std::string::npos);
        EXPECT_EQ(resaved.find("Extra"), std::string::npos);
    }
}

TEST(GameDataCodecTest, NullLiteralMeansNoRecord) {
    // Space around the literal makes no difference. An empty object is not the same thing: it
    // reads as a record of defaults.
    for (const char* text : {"null", " null\n"}) {
        EXPECT_TRUE(std::holds_alternative<StoredNull>(FromStoredText(text))) << text;
    }
}

TEST(GameDataCodecTest, OutOfRangeValuesAreRepairedAndReported) {
    struct Case {
        const char* text;
        std::function<void(const UserData&)> check;
        std::vector<std::string> repairs;
    };
    // A value out of range moves to the nearest bound: levels start at 1, a skin status is 0 or 1,
    // skins run from -1 to 17. So [1,7,0,-2] becomes [1,1,0,0], with repairs reported for indexes
    // 1 and 3 in that order.
    const Case cases[] = {
        {R"({"User":{"Level":-3}})", [](const UserData& u) { EXPECT_EQ(u.Level, 1); },
         {R"("User.Level" was -3, set to 1)"}},
        {R"({"User":{"Level":0}})", [](const UserData& u) { EXPECT_EQ(u.Level, 1); },
         {R"("User.Level" was 0, set to 1)"}},
        {R"({"User":{"SkinStatus":[1,7,0,-2]}})",
         [](const UserData& u) { EXPECT_EQ(u.SkinStatus, (std::vector<int32_t>{1, 1, 0, 0})); },
         {R"("User.SkinStatus[1]" was 7, set to 1)", R"("User.SkinStatus[3]" was -2, set to 0)"}},
        {R"({"User":{"CurrentSkin":40}})",
         [](const UserData& u) { EXPECT_EQ(u.CurrentSkin, SKIN::CHICA); },
         {R"("User.CurrentSkin" was 40, set to 17)"}},
        {R"({"User":{"CurrentSkin":-9}})",
         [](const UserData& u) { EXPECT_EQ(u.CurrentSkin, SKIN::NONE); },
         {R"("User.CurrentSkin" was -9, set to -1)"}},
    };
    for (const auto& c : cases) {
        const StoredRecord read = ReadRecord(c.text);
        c.check(read.Data.User);
        EXPECT_EQ(read.Repairs, c.repairs) << c.text;
    }
}

TEST(GameDataCodecTest, TextThatDoesNotFitIsRejectedWithReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Unlike a value out of range, a wrong type or a number too big for its field rejects the
    // whole text. Cut to 32 bits, 4294967296 would turn into 0, a valid status, and 1e39 is beyond
    // the largest float. Columns count from 1: the unclosed text has 19 characters, so its end is
    // reported at column 20.
    const Case cases[] = {
        {"", "invalid JSON: parse error at line 1, column 1"},
        {"not json", "invalid JSON: parse error at line 1, column 2"},
        {R"({"User":{"Money":5})", "invalid JSON: parse error at line 1, column 20"},
        {R"({"User":{}} trailing)", "invalid JSON: parse error at line 1, column 15"},
        {"[]", R"("GameData" must be an object)"},
        {R"({"User":[]})", R"("User" must be an object)"},
        {R"({"Setting":3})", R"("Setting" must be an object)"},
        {R"({"User":{"Level":"7"}})", R"("User.Level" must be an integer)"},
        {R"({"User":{"Level":1.5}})", R"("User.Level" must be an integer)"},
        {R"({"User":{"Money":2147483648}})", R"("User.Money" must fit in 32 bits)"},
        {R"({"User":{"Money":-2147483649}})", R"("User.Money" must fit in 32 bits)"},
        {R"({"User":{"Name":7}})", R"("User.Name" must be a string)"},
        {R"({"User":{"SkinStatus":5}})", R"("User.SkinStatus" must be an array of integers)"},
        {R"({"User":{"SkinStatus":[1,"a"]}})", R"("User.SkinStatus" must be an array of integers)"},
        {R"({"User":{"SkinStatus":[1,0.5]}})", R"("User.SkinStatus" must be an array of integers)"},
        {R"({"User":{"SkinStatus":[4294967296]}})", R"("User.SkinStatus[0]" must fit in 32 bits)"},
        {R"({"User":{"PlayTime":"long"}})", R"("User.PlayTime" must be a number)"},
        {R"({"User":{"PlayTime":1e39}})", R"("User.PlayTime" must fit in a 32-bit float)"},
        {R"({"User":{"LastTimeLogOut":"yesterday"}})",
         R"("User.LastTimeLogOut" must be an ISO 8601 date and time)"},
        {R"({"Setting":{"EnablePN":1}})", R"("Setting.EnablePN" must be true or false)"},
        {R"({"Setting":{"AndroidPNIndexes":[]}})", R"("Setting.AndroidPNIndexes" must be an object)"},
        {R"({"Setting":{"AndroidPNIndexes":{"SOON":1}}})",
         R"("Setting.AndroidPNIndexes" has an unknown key "SOON")"},
        {R"({"Setting":{"AndroidPNIndexes":{"REMIND_COMEBACK":"x"}}})",
         R"("Setting.AndroidPNIndexes.REMIND_COMEBACK" must be an integer)"},
    };
    for (const auto& c : cases) {
        const StoredGameData stored = FromStoredText(c.text);
        const auto* failure = std::get_if<StoredFailure>(&stored);
        ASSERT_NE(failure, nullptr) << c.text;
        // Searching backwards from position 0 can match only at the start, so this asks for a
        // prefix: the parser adds its own detail after the position.
        EXPECT_EQ(failure->Reason.rfind(c.reason, 0), 0u) << c.text << " -> " << failure->Reason;
    }
}

TEST(GameDataCodecTest, EnumerationNamesMatchValues) {
    EXPECT_EQ(SkinName(SKIN::NONE), "NONE");
    EXPECT_EQ(SkinName(SKIN::CHRISMAS_SPIDER), "CHRISMAS_SPIDER");
    // One past the last skin: this number outside the enumeration gives an empty name.
    EXPECT_EQ(SkinName(static_cast<SKIN>(kSkinCount)), "");
    for (int32_t v = -1; v < kSkinCount; ++v) {
        EXPECT_EQ(SkinFromName(SkinName(static_cast<SKIN>(v))), static_cast<SKIN>(v));
    }
    // Names are matched with their case.
    EXPECT_EQ(SkinFromName("Santa"), std::nullopt);
    // The bound is written out, so a type added after 2 is covered only when it is raised.
    for (int32_t v = 0; v <= 2; ++v) {
        const auto type = static_cast<PushNotificationType>(v);
        EXPECT_EQ(PushNotificationTypeFromName(PushNotificationTypeName(type)), type);
    }
    EXPECT_EQ(PushNotificationTypeName(PushNotificationType::REMIND_COMEBACK), "REMIND_COMEBACK");
    EXPECT_EQ(PushNotificationTypeFromName("remind_comeback"), std::nullopt);
}

}  // namespace
