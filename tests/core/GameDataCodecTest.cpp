/*
 * Checks the conversion between GameData and its stored JSON text in both directions. Exact texts
 * pin the written form, and round trips show that nothing is lost. FromStoredText yields one of
 * three outcomes, a record with a list of repairs, a null or a failure with a reason, and the
 * tests cover each. ReadRecord unwraps the first outcome, and ExpectSameRecord compares the result
 * member by member. The logout time needs special care, since its default is the moment of
 * construction and its text depends on the local zone.
 */
#include "core/GameDataCodec.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>

#include "LocalZone.hpp"

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;

// 13:07:09.1234567 UTC. A tick is 100 ns, so the fraction fills all seven digits that the stored
// form can carry, and a lost digit would show.
const system_clock::time_point kLogout = sys_days{2024y / March / 5} + 13h + 7min + 9s + Ticks{1234567};

// Apart from Haptic, the values differ from the defaults, so a member that is not written or not
// read back shows up as a difference.
GameData KnownRecord() {
    GameData data;
    data.User.Money = 250;
    data.User.Level = 7;
    data.User.Name = "Ann";
    data.User.CurrentSkin = SKIN::SANTA;
    data.User.SkinStatus = {1, 0, 1};
    data.User.SessionPlayed = 3;
    // Has no exact binary form; the stored text must be the short 0.1 and not the longer digits of
    // the float widened to double.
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

// Compares field by field without stopping at the first difference. A member added to the record
// must be added here as well, or the round trip will not notice its loss.
void ExpectSameRecord(const GameData& a, const GameData& b) {
    EXPECT_EQ(a.User.Money, b.User.Money);
    EXPECT_EQ(a.User.Level, b.User.Level);
    EXPECT_EQ(a.User.Name, b.User.Name);
    EXPECT_EQ(a.User.CurrentSkin, b.User.CurrentSkin);
    EXPECT_EQ(a.User.SkinStatus, b.User.SkinStatus);
    EXPECT_EQ(a.User.SessionPlayed, b.User.SessionPlayed);
    // Exact equality is intended: the written digits must bring back the identical float.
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
    // A failure adds its reason to the test output; the check below also catches a null, which has
    // no reason to print.
    if (auto* failure = std::get_if<StoredFailure>(&stored)) {
        ADD_FAILURE() << text << ": " << failure->Reason;
    }
    EXPECT_TRUE(std::holds_alternative<StoredRecord>(stored)) << text;
    auto* record = std::get_if<StoredRecord>(&stored);
    // When no record was read, an empty one is returned so that the caller can go on, with the
    // test already marked as failed.
    return record ? std::move(*record) : StoredRecord{};
}

TEST(GameDataCodecTest, StoredTextHasRecordOrderAndLocalOffset) {
    struct Case {
        const char* zone;
        const char* logout;
    };
    // The zone strings follow the POSIX convention, where the sign is reversed: IST-5:30 lies east
    // of UTC. The same instant, 13:07 UTC, is therefore written as 18:37 with offset +05:30.
    const Case cases[] = {
        {"UTC", "2024-03-05T13:07:09.1234567+00:00"},
        {"IST-5:30", "2024-03-05T18:37:09.1234567+05:30"},
    };
    for (const auto& c : cases) {
        // Must stay alive until the text has been made, because the offset is taken from the local
        // zone at that time.
        LocalZone zone(c.zone);
        // Comparing the whole string fixes the member order and the absence of spaces. The skin is
        // stored as its number, 2, while a notification kind is stored by name as a key.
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
    // Taking the ticks off again leaves a whole second, which must be written without a fraction.
    // The member has to be set at all because its default is the current time.
    data.User.LastTimeLogOut = kLogout - Ticks{1234567};
    EXPECT_EQ(ToStoredText(data),
              R"({"User":{"Money":0,"Level":1,"Name":"Player","CurrentSkin":0,"SkinStatus":[],)"
              R"("SessionPlayed":0,"PlayTime":0.0,"LastTimeLogOut":"2024-03-05T13:07:09+00:00"},)"
              R"("Setting":{"Sound":1,"Haptic":1,"HighPerformance":1,"EnablePN":false,)"
              R"("RequestedPN":false,"AndroidPNIndexes":{}}})");
}

TEST(GameDataCodecTest, RoundTripKeepsEveryValue) {
    // Each change puts one difficult value into the known record: the lowest skin, floats that
    // need many digits or an exponent, the largest 32-bit integers, and a name holding a two-byte
    // UTF-8 letter, a quote, a backslash and a line break.
    const std::vector<std::function<void(GameData&)>> variants{
        [](GameData&) {},
        [](GameData& d) { d.User.CurrentSkin = SKIN::NONE; },
        [](GameData& d) { d.User.PlayTime = 12345.678f; },
        [](GameData& d) { d.User.PlayTime = 1e-7f; },
        [](GameData& d) { d.User.PlayTime = 3.4e38f; },
        [](GameData& d) { d.User.Money = 2147483647; },
        [](GameData& d) { d.User.Level = 2147483647; },
        [](GameData& d) { d.User.Name = "Z\xC3\xB6\"e\\\n"; },
        [](GameData& d) { d.User.SkinStatus.assign(30, 1); },
        [](GameData& d) {
            d.Setting.AndroidPNIndexes = {{PushNotificationType::NONE, -1},
                                          {PushNotificationType::REMIND_COMEBACK, 2147483647}};
        },
    };
    // NST+3:30 lies west of UTC, so the logout is stored as 09:37:09 with offset -03:30. Reading
    // must apply the sign and the half hour to get the same instant back.
    for (const char* name : {"UTC", "NST+3:30"}) {
        LocalZone zone(name);
        for (const auto& change : variants) {
            GameData data = KnownRecord();
            change(data);
            const std::string text = ToStoredText(data);
            const StoredRecord read = ReadRecord(text);
            ExpectSameRecord(read.Data, data);
            // A value that the codec wrote itself must not be taken for a damaged one.
            EXPECT_TRUE(read.Repairs.empty()) << text;
            // Saving what was loaded gives the same bytes, so repeated load and save cycles do not
            // drift.
            EXPECT_EQ(ToStoredText(read.Data), text);
        }
    }
}

TEST(GameDataCodecTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    struct Case {
        const char* text;
        std::function<void(GameData&)> expectedChange;
    };
    // The rows go from an empty object, through empty sections and single members, to unknown
    // members, including a nested one that must be skipped as a whole.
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
        // The default cannot be known in advance, so it is copied over and this test says nothing
        // about its value.
        expected.User.LastTimeLogOut = read.Data.User.LastTimeLogOut;  // construction time
        ExpectSameRecord(read.Data, expected);
        const std::string resaved = ToStoredText(read.Data);
        // Unknown members are not carried along: they are absent once the record is written again.
        EXPECT_EQ(resaved.find("Hat"), std::string::npos);
        EXPECT_EQ(resaved.find("Cape"), std::string::npos);
        EXPECT_EQ(resaved.find("Extra"), std::string::npos);
    }
}

TEST(GameDataCodecTest, NullLiteralMeansNoRecord) {
    // Whitespace around the literal makes no difference. The outcome is a StoredNull, distinct
    // from a failure, so a caller can tell "nothing stored" from "unreadable".
    for (const char* text : {"null", " null\n"}) {
        EXPECT_TRUE(std::holds_alternative<StoredNull>(FromStoredText(text))) << text;
    }
}

TEST(GameDataCodecTest, MembersThatDoNotFitAreRepairedOneByOne) {
    // Every row also stores a valid SessionPlayed of 77 and Sound of 0 beside the bad member: both survive.
    struct Case {
        // Raw JSON without surrounding braces or commas; an empty string adds nothing to that
        // section.
        const char* user;     // members of "User" besides SessionPlayed
        const char* setting;  // members of "Setting" besides Sound
        std::function<void(GameData&)> expectedChange;
        // The complete list in the order reported, compared exactly, so an extra, missing or
        // reworded message fails the row.
        std::vector<std::string> repairs;
    };
    // Numbers out of range go to the nearest limit: Level at least 1, Money at least 0,
    // CurrentSkin from -1 to 17, skin flags 0 or 1. 4294967296 is 2^32, which cutting down to 32
    // bits would turn into 0 instead of 2147483647. Wrong types and fractions such as 1.5 give the
    // default, yet 9.0 keeps its value and is only reported. An unreadable skin flag becomes 1 in
    // the first position and 0 later. Times need a real date and at most seven fraction digits.
    const Case cases[] = {
        {R"("Level":-3)", "", [](GameData&) {}, {R"("User.Level" was -3, set to 1)"}},
        {R"("Level":0)", "", [](GameData&) {}, {R"("User.Level" was 0, set to 1)"}},
        {R"("Level":"7")", "", [](GameData&) {}, {R"("User.Level" was "7", set to 1)"}},
        {R"("Level":1.5)", "", [](GameData&) {}, {R"("User.Level" was 1.5, set to 1)"}},
        {R"("Level":9.0)", "", [](GameData& d) { d.User.Level = 9; }, {R"("User.Level" was 9.0, set to 9)"}},
        {R"("Level":4294967296)", "", [](GameData& d) { d.User.Level = 2147483647; },
         {R"("User.Level" was 4294967296, set to 2147483647)"}},
        {R"("Level":18446744073709551615)", "", [](GameData& d) { d.User.Level = 2147483647; },
         {R"("User.Level" was 18446744073709551615, set to 2147483647)"}},
        {R"("Name":null)", "", [](GameData&) {}, {R"("User.Name" was null, set to "Player")"}},
        {R"("Name":7)", "", [](GameData&) {}, {R"("User.Name" was 7, set to "Player")"}},
        {"\"Name\":\"Bo\xff\xfe\"", "", [](GameData&) {}, {R"("User.Name" was not UTF-8, set to "Player")"}},
        {"\"Name\":\"Bo\xed\xa0\x80\"", "", [](GameData&) {}, {R"("User.Name" was not UTF-8, set to "Player")"}},
        {R"("CurrentSkin":40)", "", [](GameData& d) { d.User.CurrentSkin = SKIN::CHICA; },
         {R"("User.CurrentSkin" was 40, set to 17)"}},
        {R"("CurrentSkin":-9)", "", [](GameData& d) { d.User.CurrentSkin = SKIN::NONE; },
         {R"("User.CurrentSkin" was -9, set to -1)"}},
        {R"("CurrentSkin":"SANTA")", "", [](GameData&) {}, {R"("User.CurrentSkin" was "SANTA", set to 0)"}},
        {R"("SkinStatus":[1,7,0,-2])", "", [](GameData& d) { d.User.SkinStatus = {1, 1, 0, 0}; },
         {R"("User.SkinStatus[1]" was 7, set to 1)", R"("User.SkinStatus[3]" was -2, set to 0)"}},
        {R"("SkinStatus":[1,"a",0.5,true])", "", [](GameData& d) { d.User.SkinStatus = {1, 0, 0, 0}; },
         {R"("User.SkinStatus[1]" was "a", set to 0)", R"("User.SkinStatus[2]" was 0.5, set to 0)",
          R"("User.SkinStatus[3]" was true, set to 0)"}},
        {R"("SkinStatus":[null,1])", "", [](GameData& d) { d.User.SkinStatus = {1, 1}; },
         {R"("User.SkinStatus[0]" was null, set to 1)"}},
        {R"("SkinStatus":[4294967296])", "", [](GameData& d) { d.User.SkinStatus = {1}; },
         {R"("User.SkinStatus[0]" was 4294967296, set to 1)"}},
        {R"("SkinStatus":5)", "", [](GameData&) {}, {R"("User.SkinStatus" was 5, set to [])"}},
        {R"("Money":2147483648)", "", [](GameData& d) { d.User.Money = 2147483647; },
         {R"("User.Money" was 2147483648, set to 2147483647)"}},
        {R"("Money":-5)", "", [](GameData&) {}, {R"("User.Money" was -5, set to 0)"}},
        {R"("Money":5.0)", "", [](GameData& d) { d.User.Money = 5; }, {R"("User.Money" was 5.0, set to 5)"}},
        {R"("Money":5.5)", "", [](GameData&) {}, {R"("User.Money" was 5.5, set to 0)"}},
        {R"("Money":-1e39)", "", [](GameData&) {}, {R"("User.Money" was -1e+39, set to 0)"}},
        {R"("PlayTime":1e39)", "", [](GameData& d) { d.User.PlayTime = std::numeric_limits<float>::max(); },
         {R"("User.PlayTime" was 1e+39, set to 3.4028235e+38)"}},
        {R"("PlayTime":-4.5)", "", [](GameData&) {}, {R"("User.PlayTime" was -4.5, set to 0)"}},
        {R"("PlayTime":"long")", "", [](GameData&) {}, {R"("User.PlayTime" was "long", set to 0)"}},
        {R"("LastTimeLogOut":"yesterday")", "", [](GameData&) {},
         {R"("User.LastTimeLogOut" was "yesterday", set to the time of loading)"}},
        {R"("LastTimeLogOut":"2024-03-05T13:07:09.123456789+00:00")", "", [](GameData&) {},
         {R"("User.LastTimeLogOut" was "2024-03-05T13:07:09.123456789+00:00", set to the time of loading)"}},
        {R"("LastTimeLogOut":"2024-02-30T13:07:09+00:00")", "", [](GameData&) {},
         {R"("User.LastTimeLogOut" was "2024-02-30T13:07:09+00:00", set to the time of loading)"}},
        {R"("LastTimeLogOut":"0001-01-01T00:00:00+00:00")", "", [](GameData&) {},
         {R"("User.LastTimeLogOut" was "0001-01-01T00:00:00+00:00", set to the time of loading)"}},
        {R"("LastTimeLogOut":"9999-12-31T23:59:59.9999999+00:00")", "", [](GameData&) {},
         {R"("User.LastTimeLogOut" was "9999-12-31T23:59:59.9999999+00:00", set to the time of loading)"}},
        {R"("LastTimeLogOut":20240305)", "", [](GameData&) {},
         {R"("User.LastTimeLogOut" was 20240305, set to the time of loading)"}},
        {"", R"("EnablePN":1)", [](GameData&) {}, {R"("Setting.EnablePN" was 1, set to false)"}},
        {"", R"("RequestedPN":"yes")", [](GameData&) {}, {R"("Setting.RequestedPN" was "yes", set to false)"}},
        {"", R"("Haptic":2147483648)", [](GameData& d) { d.Setting.Haptic = 2147483647; },
         {R"("Setting.Haptic" was 2147483648, set to 2147483647)"}},
        {"", R"("AndroidPNIndexes":{"SOON":1,"REMIND_COMEBACK":5})",
         [](GameData& d) { d.Setting.AndroidPNIndexes[PushNotificationType::REMIND_COMEBACK] = 5; },
         {R"("Setting.AndroidPNIndexes.SOON" was 1 (not a notification kind), dropped)"}},
        {"", R"("AndroidPNIndexes":{"REMIND_COMEBACK":"x","NONE":3})",
         [](GameData& d) { d.Setting.AndroidPNIndexes[PushNotificationType::NONE] = 3; },
         {R"("Setting.AndroidPNIndexes.REMIND_COMEBACK" was "x" (not an integer), dropped)"}},
        {"", R"("AndroidPNIndexes":{"REMIND_COMEBACK":4294967296})",
         [](GameData& d) { d.Setting.AndroidPNIndexes[PushNotificationType::REMIND_COMEBACK] = 2147483647; },
         {R"("Setting.AndroidPNIndexes.REMIND_COMEBACK" was 4294967296, set to 2147483647)"}},
        {"", R"("AndroidPNIndexes":[])", [](GameData&) {},
         {R"("Setting.AndroidPNIndexes" was [], set to its defaults)"}},
    };
    for (const auto& c : cases) {
        // The comma is added only when a fragment follows, since a dangling one would make the
        // text invalid JSON. A bad Level of -3 gives
        // {"User":{"SessionPlayed":77,"Level":-3},"Setting":{"Sound":0}}.
        const std::string text = std::string(R"({"User":{"SessionPlayed":77)") + (*c.user ? "," : "") + c.user +
                                 R"(},"Setting":{"Sound":0)" + (*c.setting ? "," : "") + c.setting + "}}";
        SCOPED_TRACE(text);
        // Taken before reading, as the lower bound for a logout time set during the load.
        const system_clock::time_point before = system_clock::now();
        const StoredRecord read = ReadRecord(text);
        GameData expected;
        // 77 and 0 both differ from the defaults 0 and 1, so a reader that threw away the whole
        // section over one bad member would be caught.
        expected.User.SessionPlayed = 77;
        expected.Setting.Sound = 0;
        c.expectedChange(expected);
        EXPECT_GE(read.Data.User.LastTimeLogOut, before - 1s);  // the default: the time of loading
        // Once the bound is checked, the time is copied so that the comparison covers the other
        // members.
        expected.User.LastTimeLogOut = read.Data.User.LastTimeLogOut;
        ExpectSameRecord(read.Data, expected);
        EXPECT_EQ(read.Repairs, c.repairs);
    }
}

TEST(GameDataCodecTest, LongStoredValuesAreShortenedInRepairs) {
    const StoredRecord read = ReadRecord(R"({"User":{"Name":[")" + std::string(200, 'a') + "\"]}}");
    ASSERT_EQ(read.Repairs.size(), 1u);
    // The stored value is cut after 40 characters: the bracket and quote make two, and 38 letters
    // follow before the dots.
    EXPECT_EQ(read.Repairs[0], R"("User.Name" was [")" + std::string(38, 'a') + R"(..., set to "Player")");
}

TEST(GameDataCodecTest, RepairsOfHugeValuesAndNamesStayShort) {
    const std::string huge(100000, 'x');
    // The oversized part is in turn a string value, a key inside a value, a notification name and
    // a deep nest. The name matters on its own because it becomes part of the member path in the
    // message. The nest has 62 lists inside two objects, which is 64 levels and still accepted, so
    // it ends as a repair and not as a parse failure.
    const std::string cases[] = {
        R"({"User":{"Money":")" + huge + R"("}})",
        R"({"User":{"Name":{")" + huge + R"(":1}}})",
        R"({"Setting":{"AndroidPNIndexes":{")" + huge + R"(":1}}})",
        R"({"User":{"Level":[)" + std::string(61, '[') + std::string(61, ']') + "]}}",  // 64 levels in all
    };
    for (const std::string& text : cases) {
        const StoredRecord read = ReadRecord(text);
        // The input is cut in the failure output, as it can be 100,000 characters long.
        ASSERT_EQ(read.Repairs.size(), 1u) << text.substr(0, 60);
        EXPECT_LT(read.Repairs[0].size(), 200u) << read.Repairs[0].substr(0, 300);
    }
}

TEST(GameDataCodecTest, SectionsThatAreNotObjectsGetTheirDefaults) {
    // Haptic and Sound are 0 here against a default of 1, which shows that the second section is
    // still read after the first was replaced.
    const StoredRecord read = ReadRecord(R"({"User":[],"Setting":{"Sound":0,"Haptic":0}})");
    EXPECT_EQ(read.Data.User.Level, 1);
    EXPECT_EQ(read.Data.Setting.Sound, 0);
    EXPECT_EQ(read.Data.Setting.Haptic, 0);
    EXPECT_EQ(read.Repairs, (std::vector<std::string>{R"("User" was [], set to its defaults)"}));
    // The reverse case: a bad "Setting" leaves the Level already read from "User" alone.
    const StoredRecord other = ReadRecord(R"({"User":{"Level":4},"Setting":3})");
    EXPECT_EQ(other.Data.User.Level, 4);
    EXPECT_EQ(other.Repairs, (std::vector<std::string>{R"("Setting" was 3, set to its defaults)"}));
}

TEST(GameDataCodecTest, TextThatIsNotAJsonObjectIsRejectedWithReason) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // Columns count from 1 and point at the character where parsing stopped: "not json" fails at
    // its second letter, where "null" would need a u, and the unclosed object fails at column 20,
    // just past its 19 characters. In the deep row, {"User": takes 8 columns, so column 72 holds
    // the 64th bracket; with the outer object that would be level 65.
    const Case cases[] = {
        {"", "invalid JSON: parse error at line 1, column 1"},
        {"not json", "invalid JSON: parse error at line 1, column 2"},
        {R"({"User":{"Money":5})", "invalid JSON: parse error at line 1, column 20"},
        {R"({"User":{}} trailing)", "invalid JSON: parse error at line 1, column 15"},
        {"{\"User\":\xff{}}", "invalid JSON: parse error at line 1, column 9"},
        {"[]", R"("GameData" must be an object)"},
        {"7", R"("GameData" must be an object)"},
        {R"("text")", R"("GameData" must be an object)"},
        // Refused before it is built: the 64th list inside "User" is the last one read.
        {R"({"User":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "invalid JSON: parse error at line 1, column 72: syntax error: nested more than 64 levels deep"},
    };
    for (const auto& c : cases) {
        const StoredGameData stored = FromStoredText(c.text);
        const auto* failure = std::get_if<StoredFailure>(&stored);
        // Has to be fatal, because the pointer is dereferenced on the next line.
        ASSERT_NE(failure, nullptr) << c.text.substr(0, 80);
        // Only the start is compared, so the rest of the parser's wording may vary.
        EXPECT_EQ(failure->Reason.rfind(c.reason, 0), 0u) << c.text.substr(0, 80) << " -> " << failure->Reason;
    }
}

TEST(GameDataCodecTest, EnumerationNamesMatchValues) {
    EXPECT_EQ(SkinName(SKIN::NONE), "NONE");
    EXPECT_EQ(SkinName(SKIN::CHRISMAS_SPIDER), "CHRISMAS_SPIDER");
    // kSkinCount is one past the last skin, and a value without a name gives an empty string.
    EXPECT_EQ(SkinName(static_cast<SKIN>(kSkinCount)), "");
    // Starts at -1 to include NONE and relies on the skins being numbered without gaps up to
    // kSkinCount - 1.
    for (int32_t v = -1; v < kSkinCount; ++v) {
        EXPECT_EQ(SkinFromName(SkinName(static_cast<SKIN>(v))), static_cast<SKIN>(v));
    }
    // Names are matched with exact case, so "Santa" does not find SANTA.
    EXPECT_EQ(SkinFromName("Santa"), std::nullopt);
    // The upper bound is written out here, unlike the skin loop's, so a kind with a value above 2
    // is covered only once this is raised.
    for (int32_t v = 0; v <= 2; ++v) {
        const auto type = static_cast<PushNotificationType>(v);
        EXPECT_EQ(PushNotificationTypeFromName(PushNotificationTypeName(type)), type);
    }
    EXPECT_EQ(PushNotificationTypeName(PushNotificationType::REMIND_COMEBACK), "REMIND_COMEBACK");
    EXPECT_EQ(PushNotificationTypeFromName("remind_comeback"), std::nullopt);
}

}  // namespace
