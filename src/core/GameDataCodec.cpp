#include "core/GameDataCodec.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "util/BoundedJson.hpp"
#include "util/IsoDateTime.hpp"
#include "util/ShownText.hpp"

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
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

ordered_json UserToJson(const UserData& user) {
    ordered_json j = ordered_json::object();
    j["Money"] = user.Money;
    j["Level"] = user.Level;
    j["Name"] = user.Name;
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
        indexes[std::string(name)] = id;
    }
    j["AndroidPNIndexes"] = std::move(indexes);
    return j;
}

// --- reading values ---

constexpr std::size_t kShownValueLength = 40;
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD, or
// nothing when the text is well formed already.
std::optional<std::string> WithoutBrokenUtf8(std::string_view text) {
    std::optional<std::string> fixed;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = util::Utf8SequenceLength(text, pos);
        if (length == 0) {
            if (!fixed) fixed.emplace(text.substr(0, pos));
            fixed->append(kReplacementCharacter);
            ++pos;
            continue;
        }
        if (fixed) fixed->append(text.substr(pos, length));
        pos += length;
    }
    return fixed;
}

// A stored member name as it may appear in a message: short, one line.
std::string Quotable(const std::string& name) { return util::ShownText(name, kShownValueLength); }

// Reads member values; a value that does not fit is replaced by its default (or moved to the
// nearest valid value) and the repair is noted, one text per member.
class FieldReader {
public:
    FieldReader(std::vector<std::string>& repairs, bool textHadBrokenUtf8)
        : repairs_(repairs), textHadBrokenUtf8_(textHadBrokenUtf8) {}

    // Integers in [low, high]. A number outside is moved to the nearer bound; an integral
    // number written with a fraction is read as that integer; anything else is the fallback.
    int32_t Int(const json& value, const std::string& path, int32_t low, int32_t high, int32_t fallback) {
        if (value.is_number_unsigned() || value.is_number_integer()) {
            const int64_t v = value.is_number_unsigned()
                                  ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), kInt64Max))
                                  : value.get<int64_t>();
            const int32_t clamped = static_cast<int32_t>(std::clamp<int64_t>(v, low, high));
            if (clamped != v) Note(path, value, std::to_string(clamped));
            return clamped;
        }
        if (value.is_number_float()) {
            const double v = value.get<double>();
            if (std::isfinite(v) && std::trunc(v) == v) {
                const int32_t clamped = static_cast<int32_t>(std::clamp<double>(v, low, high));
                Note(path, value, std::to_string(clamped));
                return clamped;
            }
        }
        Note(path, value, std::to_string(fallback));
        return fallback;
    }
    int32_t Int(const json& value, const std::string& path, int32_t fallback) {
        return Int(value, path, kInt32Min, kInt32Max, fallback);
    }

    // Floats in [low, the largest float]; numbers outside are moved to the nearer bound.
    float Float(const json& value, const std::string& path, float low, float fallback) {
        if (!value.is_number()) {
            Note(path, value, ShownFloat(fallback));
            return fallback;
        }
        const double v = value.get<double>();
        // The largest float as it is stored, a little above its exact value; it reads back as itself.
        const double high = StoredFloat(std::numeric_limits<float>::max());
        const double clamped = std::clamp<double>(v, low, high);
        if (clamped != v) Note(path, value, ShownFloat(static_cast<float>(clamped)));
        return static_cast<float>(clamped);
    }

    bool Bool(const json& value, const std::string& path, bool fallback) {
        if (value.is_boolean()) return value.get<bool>();
        Note(path, value, fallback ? "true" : "false");
        return fallback;
    }

    std::string String(const json& value, const std::string& path, const std::string& fallback) {
        const std::string shownFallback = json(fallback).dump();
        if (!value.is_string()) {
            Note(path, value, shownFallback);
            return fallback;
        }
        std::string text = value.get<std::string>();
        if (textHadBrokenUtf8_ && text.find(kReplacementCharacter) != std::string::npos) {
            repairs_.push_back(Quoted(path) + " was not UTF-8, set to " + shownFallback);
            return fallback;
        }
        return text;
    }

    bool Object(const json& value, const std::string& path) {
        if (value.is_object()) return true;
        Note(path, value, "its defaults");
        return false;
    }

    void Note(const std::string& path, const json& was, const std::string& now) {
        repairs_.push_back(Quoted(path) + " was " + Shown(was) + ", set to " + now);
    }
    void Dropped(const std::string& path, const json& was, std::string_view why) {
        repairs_.push_back(Quoted(path) + " was " + Shown(was) + " (" + std::string(why) + "), dropped");
    }

private:
    static constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
    static constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
    static constexpr uint64_t kInt64Max = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

    static std::string Quoted(const std::string& path) { return "\"" + path + "\""; }
    static std::string ShownFloat(float value) { return fmt::format("{}", value); }
    // The stored value as JSON text, shortened when long. Only the part shown is written out.
    static std::string Shown(const json& value) {
        std::string text;
        AppendShort(value, text);
        if (text.size() > kShownValueLength) text = text.substr(0, kShownValueLength) + "...";
        return text;
    }
    // Appends the value's JSON text to `out` until `out` is longer than kShownValueLength. The
    // record's nesting is bounded, and so is this recursion.
    static void AppendShort(const json& value, std::string& out) {
        const auto text = [&](const std::string& s) {
            out += json(s.substr(0, kShownValueLength + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
        };
        if (value.is_string()) {
            text(value.get_ref<const std::string&>());
        } else if (value.is_array() || value.is_object()) {
            out += value.is_object() ? '{' : '[';
            bool first = true;
            for (auto it = value.begin(); it != value.end() && out.size() <= kShownValueLength; ++it, first = false) {
                if (!first) out += ',';
                if (value.is_object()) {
                    text(it.key());
                    out += ':';
                }
                AppendShort(*it, out);
            }
            out += value.is_object() ? '}' : ']';
        } else {
            out += value.dump();
        }
    }

    std::vector<std::string>& repairs_;
    bool textHadBrokenUtf8_;
};

// Calls `read` with the member `name` of `object` when it is present.
template <typename Read>
void ReadMember(const json& object, const char* name, Read&& read) {
    if (const auto it = object.find(name); it != object.end()) read(*it);
}

// --- reading the record ---

void ReadUser(const json& j, UserData& user, FieldReader& in) {
    if (!in.Object(j, "User")) return;
    const UserData defaults;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    ReadMember(j, "Money", [&](const json& v) { user.Money = in.Int(v, "User.Money", 0, kMax, defaults.Money); });
    ReadMember(j, "Level", [&](const json& v) { user.Level = in.Int(v, "User.Level", 1, kMax, defaults.Level); });
    ReadMember(j, "Name", [&](const json& v) { user.Name = in.String(v, "User.Name", defaults.Name); });
    ReadMember(j, "CurrentSkin", [&](const json& v) {
        user.CurrentSkin = static_cast<SKIN>(in.Int(v, "User.CurrentSkin", static_cast<int32_t>(SKIN::NONE),
                                                    kSkinCount - 1, static_cast<int32_t>(defaults.CurrentSkin)));
    });
    ReadMember(j, "SkinStatus", [&](const json& v) {
        if (!v.is_array()) {
            in.Note("User.SkinStatus", v, "[]");
            user.SkinStatus.clear();
            return;
        }
        user.SkinStatus.clear();
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string path = "User.SkinStatus[" + std::to_string(i) + "]";
            user.SkinStatus.push_back(in.Int(v[i], path, 0, 1, i == 0 ? 1 : 0));  // as a completed list
        }
    });
    ReadMember(j, "SessionPlayed",
               [&](const json& v) { user.SessionPlayed = in.Int(v, "User.SessionPlayed", defaults.SessionPlayed); });
    ReadMember(j, "PlayTime",
               [&](const json& v) { user.PlayTime = in.Float(v, "User.PlayTime", 0.0f, defaults.PlayTime); });
    ReadMember(j, "LastTimeLogOut", [&](const json& v) {
        const auto time = v.is_string() ? util::ParseIsoDateTime(v.get<std::string>()) : std::nullopt;
        if (time) {
            user.LastTimeLogOut = *time;
        } else {
            in.Note("User.LastTimeLogOut", v, "the time of loading");
        }
    });
}

void ReadSetting(const json& j, SettingData& setting, FieldReader& in) {
    if (!in.Object(j, "Setting")) return;
    const SettingData defaults;
    ReadMember(j, "Sound", [&](const json& v) { setting.Sound = in.Int(v, "Setting.Sound", defaults.Sound); });
    ReadMember(j, "Haptic", [&](const json& v) { setting.Haptic = in.Int(v, "Setting.Haptic", defaults.Haptic); });
    ReadMember(j, "HighPerformance", [&](const json& v) {
        setting.HighPerformance = in.Int(v, "Setting.HighPerformance", defaults.HighPerformance);
    });
    ReadMember(j, "EnablePN",
               [&](const json& v) { setting.EnablePN = in.Bool(v, "Setting.EnablePN", defaults.EnablePN); });
    ReadMember(j, "RequestedPN",
               [&](const json& v) { setting.RequestedPN = in.Bool(v, "Setting.RequestedPN", defaults.RequestedPN); });
    ReadMember(j, "AndroidPNIndexes", [&](const json& v) {
        setting.AndroidPNIndexes.clear();
        if (!in.Object(v, "Setting.AndroidPNIndexes")) return;
        for (const auto& [name, id] : v.items()) {
            const std::string path = "Setting.AndroidPNIndexes." + Quotable(name);
            const auto type = PushNotificationTypeFromName(name);
            if (!type) {
                in.Dropped(path, id, "not a notification kind");
            } else if (!id.is_number_integer()) {
                in.Dropped(path, id, "not an integer");
            } else {
                setting.AndroidPNIndexes[*type] = in.Int(id, path, 0);
            }
        }
    });
}

// Text after the exception's "[json.exception...] " tag: says where and what went wrong.
std::string ParseErrorText(const json::parse_error& error) {
    const std::string_view what = error.what();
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

StoredGameData FromStoredText(std::string_view text) {
    // Broken UTF-8 inside a string is a problem of that one member, not of the whole text.
    const std::optional<std::string> wellFormed = WithoutBrokenUtf8(text);
    json j;
    try {
        j = util::ParseBoundedJson(wellFormed ? std::string_view(*wellFormed) : text);
    } catch (const json::parse_error& error) {
        return StoredFailure{"invalid JSON: " + ParseErrorText(error)};
    }
    if (j.is_null()) return StoredNull{};
    if (!j.is_object()) return StoredFailure{"\"GameData\" must be an object"};

    StoredRecord record;
    FieldReader in(record.Repairs, wellFormed.has_value());
    ReadMember(j, "User", [&](const json& v) { ReadUser(v, record.Data.User, in); });
    ReadMember(j, "Setting", [&](const json& v) { ReadSetting(v, record.Data.Setting, in); });
    return record;
}
