/*
 * Reads the two halves of the game settings and narrows their numbers to ranges the game can work
 * with. The gameplay half requires its speeds and size rules, with only the reminder delay
 * optional, while the build and store half falls back to defaults member by member. Bounds are
 * checked right after each value is read, on the node it came from, so a failure names the exact
 * field.
 */
#include "core/content/detail/GameReader.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

#include "runtime/UrlOpener.hpp"

namespace content_detail {

namespace {

// The come-back delay in seconds (minutes x 60 + 1800) must fit in a 32-bit integer.
constexpr int32_t kMaxRemindMinute = (std::numeric_limits<int32_t>::max() - 1800) / 60;
// Beyond these the match stops being playable: characters cross the arena in a frame or grow
// larger than its tiles.
constexpr float kMaxRunSpeed = 30.0f;
constexpr float kMaxSizeMultiplierRate = 3.0f;
constexpr float kMaxSizeFactor = 4.0f;

// Hands the value back unchanged so the check can wrap the read. The limit itself passes, and any
// lower bound is the caller's job.
float AtMost(const JsonNode& node, float value, float high) {
    if (value > high) node.Fail(fmt::format("must be at most {}, got {}", high, value));
    return value;
}

GameConfig ReadGameConfig(const JsonNode& node) {
    node.ExpectOnly({"MaxOfflineRemindMinute", "PlayerSpeed", "BotSpeed", "SizeMultiplier", "SizeMultiplierRate",
                     "MaxSize"});
    GameConfig config;
    // When left out, the default stays and is not range checked. The limit works out to 35791364
    // minutes: times 60 plus 1800 is 2147483640, just under the 32-bit maximum of 2147483647, and
    // one more minute would overflow.
    if (const auto remind = node.Find("MaxOfflineRemindMinute")) {
        config.MaxOfflineRemindMinute = remind->Integer();
        if (config.MaxOfflineRemindMinute < 0 || config.MaxOfflineRemindMinute > kMaxRemindMinute) {
            remind->Fail(fmt::format("must be between 0 and {}, got {}", kMaxRemindMinute,
                                     config.MaxOfflineRemindMinute));
        }
    }
    // The node is kept in a variable because it is needed twice, for the value and for the error.
    // Together the two checks allow speeds above 0 and up to 30.
    const JsonNode playerSpeed = node.At("PlayerSpeed");
    config.PlayerSpeed = AtMost(playerSpeed, playerSpeed.PositiveNumber(), kMaxRunSpeed);
    const JsonNode botSpeed = node.At("BotSpeed");
    config.BotSpeed = AtMost(botSpeed, botSpeed.PositiveNumber(), kMaxRunSpeed);
    config.SizeMultiplier = node.At("SizeMultiplier").Boolean();
    const JsonNode rate = node.At("SizeMultiplierRate");
    config.SizeMultiplierRate = AtMost(rate, rate.PositiveNumber(), kMaxSizeMultiplierRate);
    const JsonNode maxSize = node.At("MaxSize");
    // Read as a plain number because the floor is 1 rather than 0; 0.5 gets the "at least 1"
    // message.
    config.MaxSize = maxSize.Number();
    if (!(config.MaxSize >= 1.0f)) maxSize.Fail(fmt::format("must be at least 1, got {}", config.MaxSize));
    // Called for its check alone, as the value is already stored. MaxSize thus ends up within 1 to
    // 4.
    AtMost(maxSize, config.MaxSize, kMaxSizeFactor);
    return config;
}

// Zero is accepted as a version.
int32_t ReadVersionNumber(const JsonNode& node) {
    const int32_t value = node.Integer();
    if (value < 0) node.Fail(fmt::format("must not be negative, got {}", value));
    return value;
}

// Every member is optional and keeps its default when left out.
ZVGameSetting ReadGameSetting(const JsonNode& node) {
    node.ExpectOnly({"GameName", "GameVersion", "BuildVersion", "BundleVersion", "PackageName", "BuildPath",
                     "StoreAddress"});
    ZVGameSetting setting;
    if (const auto v = node.Find("GameName")) setting.GameName = v->NonEmptyString();
    if (const auto v = node.Find("GameVersion")) setting.GameVersion = v->NonEmptyString();
    if (const auto v = node.Find("BuildVersion")) setting.BuildVersion = ReadVersionNumber(*v);
    if (const auto v = node.Find("BundleVersion")) setting.BundleVersion = ReadVersionNumber(*v);
    if (const auto v = node.Find("PackageName")) setting.PackageName = v->NonEmptyString();
    if (const auto v = node.Find("BuildPath")) setting.BuildPath = v->NonEmptyString();
    if (const auto v = node.Find("StoreAddress")) {
        setting.StoreAddress = v->String();
        // The address is checked while loading, so a bad one stops here with its field path
        // instead of surfacing when it is opened.
        if (!rt::UrlOpener::IsWebAddress(setting.StoreAddress))
            v->Fail("must be an http:// or https:// address with a host, without spaces or quotes");
    }
    return setting;
}

}  // namespace

GameFile ReadGameFile(const JsonNode& root) {
    root.ExpectOnly({"GameConfig", "ZVGameSetting"});
    // Braced values are evaluated left to right, so a GameConfig error is reported before one in
    // ZVGameSetting.
    return {ReadGameConfig(root.At("GameConfig")), ReadGameSetting(root.At("ZVGameSetting"))};
}

}  // namespace content_detail
