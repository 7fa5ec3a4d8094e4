#pragma once
// Kinds of scheduled notifications. The member names are the keys of
// SettingData::AndroidPNIndexes in the saved record.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class PushNotificationType : int32_t {
    NONE = 0,
    REMIND_COMEBACK = 1,
    TOTAL = 2,
};

namespace push_notification_detail {
// Member names indexed by value.
constexpr std::array<std::string_view, 3> kNames{"NONE", "REMIND_COMEBACK", "TOTAL"};
}  // namespace push_notification_detail

// Member name of a kind ("REMIND_COMEBACK"); empty for a value outside the enumeration.
constexpr std::string_view PushNotificationTypeName(PushNotificationType type) {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= static_cast<int32_t>(push_notification_detail::kNames.size())) return {};
    return push_notification_detail::kNames[static_cast<std::size_t>(index)];
}

// The kind whose member name is `name`.
constexpr std::optional<PushNotificationType> PushNotificationTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < push_notification_detail::kNames.size(); ++i) {
        if (push_notification_detail::kNames[i] == name) {
            return static_cast<PushNotificationType>(static_cast<int32_t>(i));
        }
    }
    return std::nullopt;
}
