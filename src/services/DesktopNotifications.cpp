/*
 * Keeps scheduled notifications in a table and shows them through the command-line tools of a
 * Linux desktop. SendNotification stores an entry and, with user timers on, has systemd start the
 * game at the fire time with --deliver-notifications; CancelNotification takes both back.
 * DeliverDue reads the due entries, matches each with its channel, runs notify-send and removes
 * what was shown. The table decides what is shown: an entry without a timer, or one that could not
 * be shown, waits there for a later delivery.
 */
#include "services/DesktopNotifications.hpp"

#include <fmt/format.h>

#include <ctime>
#include <map>
#include <utility>

#include "runtime/NotificationTable.hpp"
#include "runtime/ProcessRunner.hpp"

namespace {

constexpr const char* kTimerPrefix = "sticker-drop-notification";

// Fractions of a second are cut, not rounded: 1.9 s after the epoch gives 1.
int64_t Seconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

// A calendar event the user service manager reads: one moment, in UTC.
std::string CalendarEvent(int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    // 0 gives "1970-01-01 00:00:00 UTC". strftime returns 0 when the text does not fit, which
    // makes the result empty.
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return std::string(text, n);
}

// An icon is named by a resource name: letters, digits and underscores only, so a stored name
// can never point outside the pictures' folder.
bool IconName(std::string_view name) {
    // An empty name, meaning no icon, is turned down here too, so the caller needs no test of its
    // own.
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

// A due entry with the channel it is shown on.
struct DesktopNotifications::ShownEntry {
    // Both are references, so an entry is good only while the rows and the channel map it came
    // from are alive.
    const rt::NotificationTable::Notification& notification;
    const NotificationChannel& channel;
};

DesktopNotifications::DesktopNotifications(rt::NotificationTable& table, rt::ProcessRunner& runner,
                                           DesktopNotificationSettings settings, LogLine warn)
    : table_(table), runner_(runner), settings_(std::move(settings)), warn_(std::move(warn)) {}

// The same folder and id give the same name on each run. Id 7 gives the prefix, eight hex digits
// for the folder, then 7.
std::string DesktopNotifications::TimerName(const std::filesystem::path& dataDir, int32_t id) {
    // FNV-1a of the folder: two games' folders never share a timer.
    uint32_t hash = 2166136261u;
    // The cast keeps a byte above 127 from being sign-extended into the upper bits of the hash.
    // The product wraps at 32 bits, as the hash requires.
    for (const char c : dataDir.string()) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return fmt::format("{}-{:08x}-{}", kTimerPrefix, hash, id);
}

// Folds the channel levels into the three that notify-send knows. A channel of importance None is
// still shown, with low urgency. The last return covers a number outside the enumeration.
std::string_view DesktopNotifications::Urgency(ChannelImportance importance) {
    switch (importance) {
        case ChannelImportance::None:
        case ChannelImportance::Min:
        case ChannelImportance::Low: return "low";
        case ChannelImportance::Default:
        case ChannelImportance::High: return "normal";
        case ChannelImportance::Max: return "critical";
    }
    return "normal";
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::string error;
    // The two levels are stored as names, which DeliverDue turns back into values; a name it
    // cannot match makes the channel unusable there.
    const rt::NotificationTable::Channel row{channel.Id, channel.Name, channel.Description,
                                             std::string(ImportanceName(channel.Importance)),
                                             std::string(LockScreenName(channel.LockScreenShow))};
    if (!table_.PutChannel(row, error)) warn_(error);
}

// The result tells whether the entry was stored, not whether a timer exists: a failed timer only
// gives a warning and the id is still returned.
std::optional<int32_t> DesktopNotifications::SendNotification(const GameNotification& n) {
    std::string error;
    // The id is 0 and the timer empty for now: the table hands out the id, and the timer's name is
    // built from it.
    rt::NotificationTable::Notification row{0, Seconds(n.FireTime), n.Text, n.Channel, n.SmallIcon, n.LargeIcon, {}};
    const std::optional<int32_t> id = table_.Add(row, error);
    if (!id) {
        warn_(error);
        return std::nullopt;
    }
    if (!settings_.userTimers) return id;
    const std::string timer = TimerName(settings_.dataDir, *id);
    // Each argument is passed separately, so folder names with spaces need no quoting. AccuracySec
    // is set because systemd may otherwise delay a timer by up to a minute. --collect unloads the
    // unit even after a failed run.
    const rt::ProcessResult started = runner_.run({"systemd-run", "--user", "--quiet", "--collect", "--unit=" + timer,
                                                   "--on-calendar=" + CalendarEvent(row.fireAt),
                                                   "--timer-property=AccuracySec=1s", "--", settings_.gameBinary.string(),
                                                   "--deliver-notifications", "--data-dir", settings_.dataDir.string()});
    // The timer's name is recorded only once the timer exists, since a stored name is what makes
    // CancelNotification and DeliverDue ask systemctl to stop it.
    if (!started.ok()) {
        warn_(fmt::format("Notification {}: no user timer was made ({}); it waits for a delivery run", *id,
                          started.problem.empty() ? "systemd-run exited with " + std::to_string(started.exitStatus)
                                                  : started.problem));
    } else if (!table_.SetTimer(*id, timer, error)) {
        warn_(error);
    }
    return id;
}

void DesktopNotifications::CancelNotification(int32_t id) {
    std::string error;
    const std::optional<rt::NotificationTable::Notification> found = table_.Find(id, error);
    if (!error.empty()) warn_(error);
    if (found && !found->timer.empty()) {
        // systemd-run makes a timer and a service of the same name; stopping the timer prevents
        // the start that is still to come.
        const rt::ProcessResult stopped = runner_.run({"systemctl", "--user", "stop", found->timer + ".timer"});
        if (!stopped.ok())
            warn_(fmt::format("Notification {}: its user timer {} could not be stopped ({})", id, found->timer,
                              stopped.problem.empty() ? "systemctl exited with " + std::to_string(stopped.exitStatus)
                                                      : stopped.problem));
    }
    // The entry goes even when its timer could not be stopped: if that timer still fires, the
    // delivery run no longer finds the entry.
    if (!table_.Remove(id, error)) warn_(error);
}

std::vector<std::string> DesktopNotifications::ShowCommand(const ShownEntry& entry) const {
    std::vector<std::string> argv{"notify-send", "--app-name=" + entry.channel.Name,
                                  "--urgency=" + std::string(Urgency(entry.channel.Importance))};
    const auto picture = [this](const std::string& name) { return settings_.artDir / (name + ".png"); };
    std::error_code ec;
    // The name is checked before it becomes part of a path. With the error code passed, an
    // unreadable path counts as no picture instead of throwing, and the notification is shown
    // without it.
    if (IconName(entry.notification.smallIcon) && std::filesystem::is_regular_file(picture(entry.notification.smallIcon), ec))
        argv.push_back("--icon=" + picture(entry.notification.smallIcon).string());
    if (IconName(entry.notification.largeIcon) && std::filesystem::is_regular_file(picture(entry.notification.largeIcon), ec))
        argv.push_back("--hint=string:image-path:" + picture(entry.notification.largeIcon).string());
    // No title: the text is the one line shown, passed as one argument after the options.
    argv.push_back("--");
    argv.push_back(entry.notification.text);
    return argv;
}

DesktopNotifications::DeliveryReport DesktopNotifications::DeliverDue(std::chrono::system_clock::time_point now) {
    DeliveryReport report;
    std::string error;
    const auto channelRows = table_.Channels(error);
    const auto due = table_.Due(Seconds(now), error);
    // Both lists are needed: without the channels there is neither a sender name nor an urgency to
    // show an entry with.
    if (!channelRows || !due) {
        report.problems.push_back(error);
        return report;
    }
    report.problems = channelRows->problems;
    report.problems.insert(report.problems.end(), due->problems.begin(), due->problems.end());
    std::map<std::string, NotificationChannel, std::less<>> channels;
    // An entry on a channel that could not be read is kept without a second line about it.
    bool unreadChannels = !channelRows->problems.empty();
    for (const rt::NotificationTable::Channel& row : channelRows->rows) {
        const auto importance = ImportanceFromName(row.importance);
        const auto lockScreen = LockScreenFromName(row.lockScreen);
        // Only this channel is skipped; entries on the other channels are still delivered.
        if (!importance || !lockScreen) {
            unreadChannels = true;
            report.problems.push_back(fmt::format("{}: the channel \"{}\" has the {} \"{}\", which is not one the game knows",
                                                  table_.File().string(), row.id, importance ? "lock-screen visibility" : "importance",
                                                  importance ? row.lockScreen : row.importance));
            continue;
        }
        NotificationChannel channel;
        channel.Id = row.id;
        channel.Name = row.name;
        channel.Description = row.description;
        channel.Importance = *importance;
        channel.LockScreenShow = *lockScreen;
        channels.emplace(row.id, std::move(channel));
    }
    for (const rt::NotificationTable::Notification& n : due->rows) {
        const auto channel = channels.find(n.channel);
        if (channel == channels.end()) {
            if (unreadChannels) continue;
            report.problems.push_back(fmt::format("{}: notification {} is on the channel \"{}\", which is not registered",
                                                  table_.File().string(), n.id, n.channel));
            continue;
        }
        // The entry is shown first and removed after, so an interruption between the two repeats a
        // notification rather than losing it.
        const rt::ProcessResult shown = runner_.run(ShowCommand({n, channel->second}));
        if (!shown.ok()) {
            report.problems.push_back(fmt::format(
                "notification {} could not be shown ({}); it stays for the next delivery", n.id,
                shown.problem.empty() ? "notify-send exited with " + std::to_string(shown.exitStatus) : shown.problem));
            continue;
        }
        ++report.shown;
        // A delivery run can show entries other than the one whose timer started it; a timer left
        // running would start the game again for nothing. The result is ignored because the timer
        // may already be gone.
        if (!n.timer.empty()) runner_.run({"systemctl", "--user", "stop", n.timer + ".timer"});
        // If the removal fails, the entry still counts as shown, stays in the table and is shown
        // again by the next delivery.
        if (!table_.Remove(n.id, error)) report.problems.push_back(error);
    }
    return report;
}
