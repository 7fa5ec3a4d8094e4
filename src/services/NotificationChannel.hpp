#pragma once
// The notification channel the game registers, and the notifications it sends on it. The
// desktop service keeps the registered channel beside the scheduled notifications and maps it
// onto the desktop's notification service when one is shown (see DesktopNotifications).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

enum class ChannelImportance { None, Min, Low, Default, High, Max };
enum class LockScreenVisibility { Secret, Private, Public };

struct NotificationChannel {
    std::string Id;
    std::string Name;         // shown in the system's settings
    std::string Description;
    ChannelImportance Importance = ChannelImportance::Default;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
    LockScreenVisibility LockScreenShow = LockScreenVisibility::Private;
};

// One notification. No title, no style, no repeat: the platform's defaults.
struct GameNotification {
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    std::chrono::system_clock::time_point FireTime;
    std::string Channel;
};

// The game's one channel: "GameNotification", high importance, nothing that buzzes or blinks,
// private on the lock screen.
NotificationChannel GameChannel();

// Stored names of importance and lock-screen visibility ("high", "private").
std::string_view ImportanceName(ChannelImportance importance);
std::optional<ChannelImportance> ImportanceFromName(std::string_view name);
std::string_view LockScreenName(LockScreenVisibility visibility);
std::optional<LockScreenVisibility> LockScreenFromName(std::string_view name);
