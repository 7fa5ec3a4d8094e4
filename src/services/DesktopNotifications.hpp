#pragma once
// The desktop's local-notification service, ours: scheduled notifications and the registered
// channels are kept in the preferences database. Where a user service manager runs, each
// notification also gets a transient user timer that runs the game's delivery command at its
// fire time; elsewhere entries wait for a delivery run started another way (a cron line).
// Delivery shows what is due through the desktop's notification service and removes it.
// Programs are started directly with their arguments, never through a shell.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/LocalNotificationService.hpp"

namespace rt {
class NotificationTable;
class ProcessRunner;
}  // namespace rt

struct DesktopNotificationSettings {
    bool userTimers = false;           // a user service manager runs: each notification gets a timer
    std::filesystem::path gameBinary;  // what a timer runs (absolute)
    std::filesystem::path dataDir;     // the saved data a timer's delivery reads (absolute)
    std::filesystem::path artDir;      // where the icons' pictures are (<name>.png)
};

class DesktopNotifications final : public LocalNotificationService {
public:
    using LogLine = std::function<void(std::string_view)>;
    struct DeliveryReport {
        int shown = 0;
        std::vector<std::string> problems;  // one line each; the entries they concern are kept
    };

    DesktopNotifications(rt::NotificationTable& table, rt::ProcessRunner& runner, DesktopNotificationSettings settings,
                         LogLine warn);

    void RegisterChannel(const NotificationChannel& channel) override;
    std::optional<int32_t> SendNotification(const GameNotification& notification) override;
    void CancelNotification(int32_t id) override;

    // Shows every entry due at `now` and removes it once shown.
    DeliveryReport DeliverDue(std::chrono::system_clock::time_point now);

    // The user timer of notification `id` of the saved data in `dataDir` (distinct per folder).
    static std::string TimerName(const std::filesystem::path& dataDir, int32_t id);
    // The desktop service's urgency for a channel's importance.
    static std::string_view Urgency(ChannelImportance importance);

private:
    struct ShownEntry;
    std::vector<std::string> ShowCommand(const ShownEntry& entry) const;

    rt::NotificationTable& table_;
    rt::ProcessRunner& runner_;
    DesktopNotificationSettings settings_;
    LogLine warn_;
};
