#pragma once
// The desktop's local-notification service for one data folder: its tables in the folder's
// preferences file, the system's process runner, and user timers where a user service manager
// runs. Used by the game (scheduling at start) and by --deliver-notifications.
#include <filesystem>
#include <memory>
#include <ostream>

namespace rt {
class NotificationTable;
class ProcessRunner;
class Runtime;
}  // namespace rt
class DesktopNotifications;

struct NotificationSetup {
    std::unique_ptr<rt::NotificationTable> table;
    std::unique_ptr<rt::ProcessRunner> runner;
    std::unique_ptr<DesktopNotifications> service;

    // Null service, after one line on `err`, when the tables cannot be opened. Warnings go to `err`.
    static NotificationSetup Open(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir,
                                  std::ostream& err);
    NotificationSetup();
    NotificationSetup(NotificationSetup&&) noexcept;
    NotificationSetup& operator=(NotificationSetup&&) noexcept;
    ~NotificationSetup();
};

// True where the user's service manager runs (its private socket is in the runtime folder).
bool UserServiceManagerRuns();

// --deliver-notifications: shows what is due in `dataDir` and removes it; opens no window and
// does not start the game. Exit status 0, or 1 after a line on `err` for each problem.
int DeliverNotifications(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir, std::ostream& err);
