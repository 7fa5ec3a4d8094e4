/*
 * Turns the saved record into JSON text and back. Reading starts from a default record and
 * overwrites just the members that are present. An integer outside a member's allowed range is
 * moved into it and noted as a repair, while a value of the wrong type or size throws DoesNotFit,
 * which FromStoredText turns into a failure, so a caller gets a whole record or none.
 */
#include "app/GameDataCodec.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "util/IsoDateTime.hpp"

// Index: writing - reading values - reading the record

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// --- writing ---

// The JSON number for a float: its shortest decimal form, so 0.1f is stored as 0.1 rather than
// the digits of its exact double value. JSON has no infinities or NaN; the play time is the
// only float and restarting the gift timer is the least harm, so those are stored as 0.
double StoredFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    // to_chars writes no terminator, so the size passed keeps one byte free for the one strtod
    // needs.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// The keys must match those in ReadUser: a key that differs is skipped on load without an error
// and the member keeps its default.
ordered_json UserToJson(const UserData& user) {
    ordered_json j = ordered_json::object();
    j["Money"] = user.Money;
    j["Level"] = user.Level;
    j["Name"] = user.Name;
    // Stored as a number, so reordering the SKIN enumerators changes what existing saves mean.
    j["CurrentSkin"] = static_cast<int32_t>(user.CurrentSkin);
    j["SkinStatus"] = user.SkinStatus;
    j["SessionPlayed"] = user.SessionPlayed;
    j["PlayTime"] = StoredFloat(user.PlayTime);
    j["LastTimeLogOut"] = util::FormatIsoDateTime(user.LastTimeLogOut);
    return j;
}

ordered_json SettingToJson(const SettingData& setting) {
    ordered_json j = ordered_json::object();
    j["Sound"] = setting.Sound;
    j["Haptic"] = setting.Haptic;
    j["HighPerformance"] = setting.HighPerformance;
    j["EnablePN"] = setting.EnablePN;
    j["RequestedPN"] = setting.RequestedPN;
    ordered_json indexes = ordered_json::object();
    for (const auto& [type, id] : setting.AndroidPNIndexes) {
        const std::string_view name = PushNotificationTypeName(type);
        if (name.empty()) continue;  // not a member of the enumeration: it has no stored form
        // Keyed by name, not number. ReadSetting rejects the whole record for a name it cannot map
        // back, so a renamed type must still be recognised under its old name.
        indexes[std::string(name)] = id;
    }
    j["AndroidPNIndexes"] = std::move(indexes);
    return j;
}

// --- reading values ---

// Thrown while reading when the text does not fit the record.
struct DoesNotFit {
    std::string reason;
};

// Never returns, which is why ToInt32 can end on this call without a return value.
[[noreturn]] void Reject(const std::string& path, std::string_view problem) {
    throw DoesNotFit{"\"" + path + "\" " + std::string(problem)};
}

std::string Repair(const std::string& path, int64_t was, int64_t now) {
    return "\"" + path + "\" was " + std::to_string(was) + ", set to " + std::to_string(now);
}

// A parsed non-negative integer is held as unsigned, and is_number_integer is true for it too, so
// the unsigned case comes first. Read as int64_t, 18446744073709551615 would wrap to -1 and pass
// the range check. A number written as 5.0 is a float and is rejected.
int32_t ToInt32(const json& value, const std::string& path) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(kMax)) Reject(path, "must fit in 32 bits");
        return static_cast<int32_t>(value.get<uint64_t>());
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < kMin || v > kMax) Reject(path, "must fit in 32 bits");
        return static_cast<int32_t>(v);
    }
    Reject(path, "must be an integer");
}

// Reads an integer and moves it into [low, high], noting a repair when it was outside.
int32_t ToInt32InRange(const json& value, const std::string& path, int32_t low, int32_t high,
                       std::vector<std::string>& repairs) {
    // Clamping applies only to what fits in 32 bits: with the range 0 to 1, 7 becomes 1 with a
    // repair, but 3000000000 rejects the record.
    const int32_t v = ToInt32(value, path);
    const int32_t clamped = std::clamp(v, low, high);
    if (clamped != v) repairs.push_back(Repair(path, v, clamped));
    return clamped;
}

bool ToBool(const json& value, const std::string& path) {
    if (!value.is_boolean()) Reject(path, "must be true or false");
    return value.get<bool>();
}

// Whole numbers are accepted as well, so 12 reads as 12.0. The limit is checked on the double
// because converting an out-of-range value such as 1e39 to float is undefined.
float ToFloat(const json& value, const std::string& path) {
    if (!value.is_number()) Reject(path, "must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        Reject(path, "must fit in a 32-bit float");
    }
    return static_cast<float>(v);
}

std::string ToString(const json& value, const std::string& path) {
    if (!value.is_string()) Reject(path, "must be a string");
    return value.get<std::string>();
}

// Calls `read` with the member `name` of `object` when it is present.
template <typename Read>
void ReadMember(const json& object, const char* name, Read&& read) {
    // An absent member is no error, but a member present as null is still passed to `read`, where
    // the type checks reject it.
    if (const auto it = object.find(name); it != object.end()) read(*it);
}

void RequireObject(const json& value, const std::string& path) {
    if (!value.is_object()) Reject(path, "must be an object");
}

// --- reading the record ---

void ReadUser(const json& j, UserData& user, std::vector<std::string>& repairs) {
    // Finding a key in a non-object just finds nothing, so without this check a \"User\" of the
    // wrong type would quietly load as defaults.
    RequireObject(j, "User");
    ReadMember(j, "Money", [&](const json& v) { user.Money = ToInt32(v, "User.Money"); });
    ReadMember(j, "Level", [&](const json& v) {
        const int32_t level = ToInt32(v, "User.Level");
        // Only a lower bound applies, so a stored 0 becomes 1 with a repair and high levels stay
        // as they are.
        user.Level = std::max(level, 1);
        if (level < 1) repairs.push_back(Repair("User.Level", level, 1));
    });
    ReadMember(j, "Name", [&](const json& v) { user.Name = ToString(v, "User.Name"); });
    ReadMember(j, "CurrentSkin", [&](const json& v) {
        user.CurrentSkin = static_cast<SKIN>(ToInt32InRange(v, "User.CurrentSkin",
                                                            static_cast<int32_t>(SKIN::NONE),
                                                            kSkinCount - 1, repairs));
    });
    ReadMember(j, "SkinStatus", [&](const json& v) {
        if (!v.is_array()) Reject("User.SkinStatus", "must be an array of integers");
        // Stored entries replace the default ones instead of being appended to them, and the list
        // keeps its stored length.
        user.SkinStatus.clear();
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number_integer()) Reject("User.SkinStatus", "must be an array of integers");
            const std::string path = "User.SkinStatus[" + std::to_string(i) + "]";
            // For [1, 5, 0] the list becomes 1, 1, 0, with a repair naming User.SkinStatus[1].
            user.SkinStatus.push_back(ToInt32InRange(v[i], path, 0, 1, repairs));
        }
    });
    ReadMember(j, "SessionPlayed",
               [&](const json& v) { user.SessionPlayed = ToInt32(v, "User.SessionPlayed"); });
    ReadMember(j, "PlayTime", [&](const json& v) { user.PlayTime = ToFloat(v, "User.PlayTime"); });
    ReadMember(j, "LastTimeLogOut", [&](const json& v) {
        const auto time = util::ParseIsoDateTime(ToString(v, "User.LastTimeLogOut"));
        if (!time) Reject("User.LastTimeLogOut", "must be an ISO 8601 date and time");
        user.LastTimeLogOut = *time;
    });
}

// Takes no repairs list because nothing here is clamped: a value either fits its type or rejects
// the record.
void ReadSetting(const json& j, SettingData& setting) {
    RequireObject(j, "Setting");
    ReadMember(j, "Sound", [&](const json& v) { setting.Sound = ToInt32(v, "Setting.Sound"); });
    ReadMember(j, "Haptic", [&](const json& v) { setting.Haptic = ToInt32(v, "Setting.Haptic"); });
    ReadMember(j, "HighPerformance", [&](const json& v) {
        setting.HighPerformance = ToInt32(v, "Setting.HighPerformance");
    });
    ReadMember(j, "EnablePN", [&](const json& v) { setting.EnablePN = ToBool(v, "Setting.EnablePN"); });
    ReadMember(j, "RequestedPN",
               [&](const json& v) { setting.RequestedPN = ToBool(v, "Setting.RequestedPN"); });
    ReadMember(j, "AndroidPNIndexes", [&](const json& v) {
        RequireObject(v, "Setting.AndroidPNIndexes");
        setting.AndroidPNIndexes.clear();
        for (const auto& [name, id] : v.items()) {
            const auto type = PushNotificationTypeFromName(name);
            if (!type) Reject("Setting.AndroidPNIndexes", "has an unknown key \"" + name + "\"");
            setting.AndroidPNIndexes[*type] = ToInt32(id, "Setting.AndroidPNIndexes." + name);
        }
    });
}

// Text after the exception's "[json.exception...] " tag: says where and what went wrong.
std::string ParseErrorText(const json::parse_error& error) {
    const std::string_view what = error.what();
    // The text is kept whole when no tag is found; otherwise the 2 skips the bracket and the space
    // after it.
    const auto tagEnd = what.find("] ");
    return std::string(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
}

}  // namespace

std::string ToStoredText(const GameData& data) {
    ordered_json j = ordered_json::object();
    j["User"] = UserToJson(data.User);
    j["Setting"] = SettingToJson(data.Setting);
    // A name with broken UTF-8 must not make the whole save fail.
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Empty text is a parse error and so a failure, while the text null gives StoredNull and {} gives
// a default record.
StoredGameData FromStoredText(std::string_view text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& error) {
        return StoredFailure{"invalid JSON: " + ParseErrorText(error)};
    }
    // Must come before the object check below, which would report null as a failure.
    if (j.is_null()) return StoredNull{};

    // Filled in place, so a rejection halfway through drops the members already read along with
    // their repairs.
    StoredRecord record;
    try {
        if (!j.is_object()) Reject("GameData", "must be an object");
        ReadMember(j, "User", [&](const json& v) { ReadUser(v, record.Data.User, record.Repairs); });
        ReadMember(j, "Setting", [&](const json& v) { ReadSetting(v, record.Data.Setting); });
    } catch (const DoesNotFit& failure) {
        return StoredFailure{failure.reason};
    }
    return record;
}
