/*
 * Defines the game's channel and converts its two enums to and from their stored names. Each enum
 * has one table that serves both directions, so a name written by one function is read back by its
 * partner.
 */
#include "services/NotificationChannel.hpp"

#include <array>
#include <utility>

namespace {
// The names are stored, so changing one makes entries saved under the old name unreadable. A new
// enum value needs a row here and a larger array size.
constexpr std::array<std::pair<ChannelImportance, std::string_view>, 6> kImportance{{
    {ChannelImportance::None, "none"},
    {ChannelImportance::Min, "min"},
    {ChannelImportance::Low, "low"},
    {ChannelImportance::Default, "default"},
    {ChannelImportance::High, "high"},
    {ChannelImportance::Max, "max"},
}};
constexpr std::array<std::pair<LockScreenVisibility, std::string_view>, 3> kLockScreen{{
    {LockScreenVisibility::Secret, "secret"},
    {LockScreenVisibility::Private, "private"},
    {LockScreenVisibility::Public, "public"},
}};
}  // namespace

NotificationChannel GameChannel() {
    NotificationChannel channel;
    channel.Id = "GameNotification";
    channel.Name = "Zelvane Channel";
    channel.Description = "Generic notifications";
    channel.Importance = ChannelImportance::High;
    channel.LockScreenShow = LockScreenVisibility::Private;
    return channel;
}

std::string_view ImportanceName(ChannelImportance importance) {
    for (const auto& [value, name] : kImportance)
        if (value == importance) return name;
    // A value without a row gives an empty name.
    return {};
}

// The match is exact and case-sensitive: "high" gives High, "High" gives no value.
std::optional<ChannelImportance> ImportanceFromName(std::string_view name) {
    for (const auto& [value, text] : kImportance)
        if (text == name) return value;
    return std::nullopt;
}

std::string_view LockScreenName(LockScreenVisibility visibility) {
    for (const auto& [value, name] : kLockScreen)
        if (value == visibility) return name;
    return {};
}

std::optional<LockScreenVisibility> LockScreenFromName(std::string_view name) {
    for (const auto& [value, text] : kLockScreen)
        if (text == name) return value;
    return std::nullopt;
}
