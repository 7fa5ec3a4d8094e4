// The desktop's local-notification service: entries in the preferences database, user timers
// made and stopped through systemd-run and systemctl, delivery through notify-send (recording
// stand-ins found through the runner's search path), and what bad stored data does.
#include "services/DesktopNotifications.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.hpp"
#include "runtime/NotificationTable.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/ProcessRunner.hpp"
#include "services/RecordingPrograms.hpp"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::system_clock;
// The expected times below are worked out from this fixed moment. DeliverDue takes the current
// time as an argument, so its tests don't depend on the machine's clock.
const Clock::time_point kNow = Clock::time_point(std::chrono::seconds(1798300000));  // 2026-12-26 15:46:40 UTC

class DesktopNotificationsTest : public ::testing::Test {
protected:
    // The preferences are opened first because the notification table opens the same database
    // file, whose path comes from prefs_. The service comes last, as it is built on the table and
    // the runner.
    DesktopNotificationsTest() : dir_(MakeTempFolder("notifications")), programs_(dir_ / "bin") {
        prefs_ = rt::Preferences::Open(dir_ / "data", prefsErr_);
        std::string error;
        table_ = rt::NotificationTable::Open(prefs_->FilePath(), error);
        fs::create_directories(dir_ / "art");
        for (const char* icon : {"icon_0", "icon_1"}) std::ofstream(dir_ / "art" / (std::string(icon) + ".png")) << "png";
        for (const char* program : {"systemd-run", "systemctl", "notify-send"}) programs_.Add(program);
        Make(true);
    }
    // Released in the reverse order of their making: the service is built on the table, and the
    // table works in the preferences file. The folder is deleted once the database handles are
    // gone.
    ~DesktopNotificationsTest() override {
        service_.reset();
        table_.reset();
        prefs_.reset();
        fs::remove_all(dir_);
    }
    // Can be called again within a test to switch user timers on or off. The new service works on
    // the same table and runner, so stored entries and recorded calls carry over.
    void Make(bool userTimers) {
        DesktopNotificationSettings settings{userTimers, "/opt/game/game", dir_ / "data", dir_ / "art"};
        service_ = std::make_unique<DesktopNotifications>(*table_, runner_, settings,
                                                          [this](std::string_view line) { warnings_.emplace_back(line); });
    }
    // The first icon ends up as the notification's icon and the second as its image. The last
    // field is the channel, which has to be registered by the time of delivery but not for
    // scheduling.
    GameNotification Reminder(Clock::time_point at, std::string text = "More funny challenges ahead. Play now!") {
        return {std::move(text), "icon_0", "icon_1", at, "GameNotification"};
    }
    // Returns only the rows that could be read. Entries with unreadable data are listed in the
    // result's `problems` instead, so a test of damaged data has to count both.
    std::vector<rt::NotificationTable::Notification> Stored() {
        std::string error;
        return table_->All(error)->rows;
    }
    // Runs one statement on the preferences file from outside, as a damaged or edited file would hold it.
    void Poke(const std::string& sql) {
        // A connection of its own bypasses the checks of Preferences and NotificationTable, so
        // values they would not write can get in.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(prefs_->FilePath().c_str(), &db), SQLITE_OK);
        // sqlite3_exec runs every statement in the string, so two DELETEs separated by a semicolon
        // fit in one call.
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Members are initialised in the order they are declared: programs_ needs dir_, and runner_
    // needs programs_. Moving one up would make it read a member that does not exist yet.
    fs::path dir_;
    std::ostringstream prefsErr_;
    RecordingPrograms programs_;
    rt::SystemProcessRunner runner_{programs_.Folder().string()};
    std::unique_ptr<rt::Preferences> prefs_;
    std::unique_ptr<rt::NotificationTable> table_;
    std::unique_ptr<DesktopNotifications> service_;
    std::vector<std::string> warnings_;
};

TEST_F(DesktopNotificationsTest, SchedulingKeepsTheEntryAndMakesAUserTimerThatRunsTheDelivery) {
    // 45000 seconds are 12 hours 30 minutes, so 15:46:40 becomes 04:16:40 on the next day. The
    // date in the timer has to roll over too.
    const auto id = service_->SendNotification(Reminder(kNow + std::chrono::seconds(45000)));
    ASSERT_TRUE(id);
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, *id);
    EXPECT_EQ(stored[0].fireAt, 1798345000);
    EXPECT_EQ(stored[0].text, "More funny challenges ahead. Play now!");
    const std::string timer = DesktopNotifications::TimerName(dir_ / "data", *id);
    EXPECT_EQ(stored[0].timer, timer);
    const auto runs = programs_.CallsOf("systemd-run");
    ASSERT_EQ(runs.size(), 1u);
    // The time is given in UTC, so the machine's time zone cannot shift it. AccuracySec=1s is
    // needed because systemd may otherwise delay a timer by up to a minute. What follows "--" is
    // the command the timer runs: the game itself, in delivery mode, on the same data folder.
    const std::vector<std::string> expected{"systemd-run", "--user", "--quiet", "--collect", "--unit=" + timer,
                                            "--on-calendar=2026-12-27 04:16:40 UTC", "--timer-property=AccuracySec=1s", "--",
                                            "/opt/game/game", "--deliver-notifications", "--data-dir", (dir_ / "data").string()};
    EXPECT_EQ(runs[0], expected);
    EXPECT_TRUE(warnings_.empty());
}

// An empty timer name marks an entry that no timer will deliver. It stays stored until some
// delivery run finds it due.
TEST_F(DesktopNotificationsTest, WithoutAUserManagerEntriesWaitWithoutATimer) {
    Make(false);
    ASSERT_TRUE(service_->SendNotification(Reminder(kNow)));
    EXPECT_TRUE(programs_.Calls().empty());
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0].timer, "");
}

TEST_F(DesktopNotificationsTest, ATimerThatCannotBeMadeLeavesTheEntryWaiting) {
    programs_.Add("systemd-run", 1);
    ASSERT_TRUE(service_->SendNotification(Reminder(kNow)));
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0].timer, "");
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("waits for a delivery run"), std::string::npos) << warnings_[0];
}

TEST_F(DesktopNotificationsTest, CancellingRemovesTheEntryAndStopsItsTimer) {
    const auto kept = service_->SendNotification(Reminder(kNow + std::chrono::hours(1)));
    const auto cancelled = service_->SendNotification(Reminder(kNow + std::chrono::hours(2)));
    ASSERT_TRUE(kept && cancelled);
    EXPECT_NE(*kept, *cancelled);
    service_->CancelNotification(*cancelled);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0].id, *kept);
    const auto stops = programs_.CallsOf("systemctl");
    ASSERT_EQ(stops.size(), 1u);
    // systemctl is given the name with ".timer" added, while systemd-run was given the bare unit
    // name. Stopping the timer unit is what prevents the later run.
    EXPECT_EQ(stops[0], (std::vector<std::string>{"systemctl", "--user", "stop",
                                                   DesktopNotifications::TimerName(dir_ / "data", *cancelled) + ".timer"}));
    // An identifier that is gone (shown already, or never given) changes nothing and starts nothing.
    service_->CancelNotification(*cancelled);
    service_->CancelNotification(12345);
    EXPECT_EQ(programs_.CallsOf("systemctl").size(), 1u);
    EXPECT_EQ(Stored().size(), 1u);
    // A new entry never takes a cancelled one's identifier.
    const auto next = service_->SendNotification(Reminder(kNow));
    ASSERT_TRUE(next);
    // The identifier cannot simply be the highest stored one plus one. If the kept entry had 1 and
    // the cancelled one 2, that rule would give 2 again, and an old cancel could then hit the new
    // entry.
    EXPECT_GT(*next, *cancelled);
}

// One entry is due a second before kNow and one a second after, so a single delivery at kNow has
// to tell them apart.
TEST_F(DesktopNotificationsTest, DeliveryShowsOnlyWhatIsDueMappedFromItsChannelAndRemovesIt) {
    service_->RegisterChannel(GameChannel());
    // The text goes as one argument, however it looks.
    const std::string text = "-n $(rm -rf ~); \"Play\" now!";
    ASSERT_TRUE(service_->SendNotification(Reminder(kNow - std::chrono::seconds(1), text)));
    const auto later = service_->SendNotification(Reminder(kNow + std::chrono::seconds(1)));
    const DesktopNotifications::DeliveryReport report = service_->DeliverDue(kNow);
    EXPECT_EQ(report.shown, 1);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    const auto shown = programs_.CallsOf("notify-send");
    ASSERT_EQ(shown.size(), 1u);
    // The application name and urgency come from the channel, the icon paths from the entry's icon
    // names and the art folder. The "--" matters here because the text starts with "-n", which
    // would otherwise be read as an option.
    const std::vector<std::string> expected{"notify-send", "--app-name=Zelvane Channel", "--urgency=normal",
                                            "--icon=" + (dir_ / "art" / "icon_0.png").string(),
                                            "--hint=string:image-path:" + (dir_ / "art" / "icon_1.png").string(), "--", text};
    EXPECT_EQ(shown[0], expected);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0].id, *later);
    // Nothing more is due: a second run shows nothing.
    EXPECT_EQ(service_->DeliverDue(kNow).shown, 0);
    EXPECT_EQ(programs_.CallsOf("notify-send").size(), 1u);
}

// Six importances fall into three urgencies. High stays "normal", and only Max becomes "critical".
TEST_F(DesktopNotificationsTest, EachImportanceHasItsUrgency) {
    const std::vector<std::pair<ChannelImportance, std::string_view>> cases{
        {ChannelImportance::None, "low"},        {ChannelImportance::Min, "low"},     {ChannelImportance::Low, "low"},
        {ChannelImportance::Default, "normal"}, {ChannelImportance::High, "normal"}, {ChannelImportance::Max, "critical"},
    };
    for (const auto& [importance, urgency] : cases) EXPECT_EQ(DesktopNotifications::Urgency(importance), urgency);
}

TEST_F(DesktopNotificationsTest, BadStoredDataIsReportedAndItsEntriesKept) {
    struct Case {
        const char* what;
        std::string poke;          // run on the file after one due reminder was scheduled on the game's channel
        bool notifySendWorks;
        std::string problem;       // a part of the one problem line
    };
    // SQLite keeps a value that does not fit the column's declared type, so a text can sit in a
    // number column and bytes in a text column. The reader therefore has to check the type of each
    // value.
    const std::vector<Case> cases{
        {"an importance the game does not know", "UPDATE notification_channels SET importance = 'loud'", true,
         "the importance \"loud\""},
        {"a channel row with bytes for its name", "UPDATE notification_channels SET name = x'07'", true,
         "name is not a text"},
        {"an entry on a channel never registered", "UPDATE notifications SET channel = 'Other'", true,
         "on the channel \"Other\", which is not registered"},
        {"an entry whose fire time is a text", "UPDATE notifications SET fire_at = 'soon'", true,
         "fire_at is not a whole number"},
        {"an entry whose text is missing", "UPDATE notifications SET text = x'00ff'", true, "text is not a text"},
        {"a desktop service that refuses it", "", false, "could not be shown"},
        // Last: from here on the file has no 32-bit identifier left to give.
        {"an entry whose identifier is past 32 bits", "UPDATE notifications SET id = 4294967296", true,
         "outside 32-bit signed integers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so that the previous case's damage cannot add a second problem
        // line. The channel has to be registered again afterwards.
        Poke("DELETE FROM notifications; DELETE FROM notification_channels");
        // Set on every turn, so the one failing case does not leave a broken notify-send to the
        // next.
        programs_.Add("notify-send", c.notifySendWorks ? 0 : 1);
        service_->RegisterChannel(GameChannel());
        // Scheduled while the data is still good and damaged afterwards, so the fault is met at
        // delivery and not at scheduling.
        ASSERT_TRUE(service_->SendNotification(Reminder(kNow - std::chrono::hours(1))));
        if (!c.poke.empty()) Poke(c.poke);
        const DesktopNotifications::DeliveryReport report = service_->DeliverDue(kNow);
        EXPECT_EQ(report.shown, 0);
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_NE(report.problems[0].find(c.problem), std::string::npos) << report.problems[0];
        // The entry stays for a later delivery: nothing stored is thrown away.
        std::string error;
        const auto all = table_->All(error);
        ASSERT_TRUE(all);
        // The entry counts once, either as a readable row or as a problem, depending on whether
        // the damage lies in the entry itself.
        EXPECT_EQ(all->rows.size() + all->problems.size(), 1u);
    }
    // With every identifier used up, scheduling says so and keeps nothing.
    EXPECT_FALSE(service_->SendNotification(Reminder(kNow)));
    // The last case left the identifier 4294967296 in use, far above the largest signed 32-bit
    // value, 2147483647. Later identifiers must be higher still, so none fits.
    EXPECT_NE(warnings_.back().find("no 32-bit identifier is left"), std::string::npos) << warnings_.back();
}

TEST_F(DesktopNotificationsTest, AMissingDesktopProgramIsReportedNotFatal) {
    fs::remove(programs_.Folder() / "notify-send");
    service_->RegisterChannel(GameChannel());
    // Due exactly at the moment of delivery, which counts as due: the run tries to show it and
    // reports the missing program.
    ASSERT_TRUE(service_->SendNotification(Reminder(kNow)));
    const DesktopNotifications::DeliveryReport report = service_->DeliverDue(kNow);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("notify-send was not found"), std::string::npos) << report.problems[0];
    EXPECT_EQ(Stored().size(), 1u);
}

}  // namespace
