/*
 * Assembles the notification service from three parts and runs the one-shot delivery. `Open` goes
 * in a fixed order: the table first, since nothing else is built without it, then the runner, then
 * the service, which is handed references to both. `DeliverNotifications` checks the folder before
 * calling `Open`, asks the service for what is due now and turns its report into an exit status.
 * Text that comes from paths, errors or the service passes through `util::ShownText` on its way to
 * `err`.
 */
#include "boot/NotificationSetup.hpp"

#include <chrono>
#include <cstdlib>
#include <string>

#include "runtime/NotificationTable.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/ProcessRunner.hpp"
#include "services/DesktopNotifications.hpp"
#include "util/ShownText.hpp"

namespace fs = std::filesystem;

namespace {
// Lines name a file of an outside folder: long enough for the path, escaped like any outside text.
constexpr std::size_t kLongestLine = 1000;
}  // namespace

// Defaulted here and not in the header: destroying a `unique_ptr` needs the complete type, and the
// header only forward-declares the three classes.
NotificationSetup::NotificationSetup() = default;
NotificationSetup::NotificationSetup(NotificationSetup&&) noexcept = default;
NotificationSetup& NotificationSetup::operator=(NotificationSetup&&) noexcept = default;
NotificationSetup::~NotificationSetup() = default;

bool UserServiceManagerRuns() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    // Unset, empty and relative values all count as no manager, so the socket is never looked up
    // against the working directory.
    if (!runtimeDir || !*runtimeDir || !fs::path(runtimeDir).is_absolute()) return false;
    // With an error code, a missing folder or a refused lookup gives false instead of an
    // exception.
    std::error_code ec;
    return fs::is_socket(fs::path(runtimeDir) / "systemd" / "private", ec);
}

NotificationSetup NotificationSetup::Open(const fs::path& dataDir, const fs::path& contentDir, std::ostream& err) {
    NotificationSetup setup;
    std::string error;
    setup.table = rt::NotificationTable::Open(rt::Preferences::FileIn(dataDir), error);
    if (!setup.table) {
        err << "game: " << util::ShownText(error, kLongestLine) << "\n";
        return setup;
    }
    setup.runner = std::make_unique<rt::SystemProcessRunner>(rt::SystemProcessRunner::DefaultSearchPath());
    std::error_code ec;
    DesktopNotificationSettings settings;
    settings.userTimers = UserServiceManagerRuns();
    settings.gameBinary = fs::canonical("/proc/self/exe", ec);
    if (ec) settings.userTimers = false;  // a timer needs the game's own path to run it again
    // Made absolute so that a later run started from another working directory still finds the
    // same folder.
    settings.dataDir = fs::absolute(dataDir, ec).lexically_normal();
    settings.artDir = fs::absolute(contentDir / "art", ec).lexically_normal();
    // The callback holds `err` by reference, so the stream must outlive the service.
    setup.service = std::make_unique<DesktopNotifications>(*setup.table, *setup.runner, std::move(settings),
                                                           [&err](std::string_view line) {
                                                               err << "game: " << util::ShownText(line, kLongestLine) << "\n";
                                                           });
    return setup;
}

int DeliverNotifications(const fs::path& dataDir, const fs::path& contentDir, std::ostream& err) {
    // The folder comes from a timer, a cron line or a person: it must already hold saved data,
    // and nothing is created in it.
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        err << "game: --deliver-notifications: " << util::ShownText(dataDir.string()) << " is not a folder\n";
        return 1;
    }
    const fs::path prefs = rt::Preferences::FileIn(dataDir);
    if (!fs::is_regular_file(prefs, ec)) {
        err << "game: --deliver-notifications: " << util::ShownText(dataDir.string())
            << " holds no saved data (no " << prefs.filename().string() << ")\n";
        return 1;
    }
    NotificationSetup setup = NotificationSetup::Open(dataDir, contentDir, err);
    // `Open` has already written the reason to `err`; only the status is left to give.
    if (!setup.service) return 1;
    const DesktopNotifications::DeliveryReport report = setup.service->DeliverDue(std::chrono::system_clock::now());
    for (const std::string& problem : report.problems) err << "game: " << util::ShownText(problem, kLongestLine) << "\n";
    return report.problems.empty() ? 0 : 1;
}
