// The come-back reminder at start-up: the first start's request, every later start moving the
// one reminder to the full delay after it, what is remembered in the saved settings, and the
// trace. A fake clock, the real desktop service and recording stand-ins for its programs.
#include "services/PushNotificationManager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.hpp"
#include "boot/StartScene.hpp"
#include "core/Database.hpp"
#include "core/GameManager.hpp"
#include "core/MatchTrace.hpp"
#include "core/content/ContentLoader.hpp"
#include "runtime/NotificationTable.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/ProcessRunner.hpp"
#include "runtime/Runtime.hpp"
#include "services/DesktopNotifications.hpp"
#include "services/RecordingPrograms.hpp"
#include "services/ServicePlatform.hpp"

namespace fs = std::filesystem;

namespace {

// In whole seconds this is 1798300000; adding the 45000 s delay gives 1798345000, which is
// 2026-12-27 04:16:40 UTC, the first due time the trace test expects.
constexpr int64_t kFirstStartMs = 1798300000000;  // 2026-12-26 15:46:40 UTC
// 43200 s and 1800 s make 45000 s, or 12 h 30 min after a start.
constexpr int64_t kDelaySeconds = 720 * 60 + 1800;

// One start of the game on the saved data in `dir`, at `nowMs`; the runtime lives until the next.
class Start {
public:
    // Everything a start leaves behind lies under `dir`, so a second Start on the same folder
    // finds the settings and notification rows of the one before. `nowMs` stays fixed for the
    // whole start, which lets due times be compared exactly.
    Start(const fs::path& dir, const RecordingPrograms& programs, int64_t nowMs, MatchTrace* trace = nullptr)
        : runtime_(std::make_unique<rt::Runtime>(1)), runner_(programs.Folder().string()) {
        runtime_->setPreferences(rt::Preferences::Open(dir / "data", err_));
        std::string error;
        // The table opens the very file the preferences use, so the preferences have to be set on
        // the runtime before their path can be asked for.
        table_ = rt::NotificationTable::Open(runtime_->preferences().FilePath(), error);
        service_ = std::make_unique<DesktopNotifications>(
            *table_, runner_, DesktopNotificationSettings{true, "/opt/game/game", dir / "data", dir / "art"},
            [](std::string_view) {});
        // Clock, service and trace must be in place before BuildStartScene: the reminder is
        // scheduled while the scene is built, and the tests look for its row straight after
        // construction, without stepping a frame.
        ServicePlatform& platform = ServicePlatform::Of(*runtime_);
        platform.nowMs = [nowMs] { return nowMs; };
        platform.notifications = service_.get();
        platform.trace = trace;
        BuildStartScene(*runtime_, ContentLoader::Load(fs::path(GAME_SOURCE_DIR) / "data"));
    }
    // Members are destroyed in reverse order, which would take the service and table away before
    // the runtime. The platform holds a plain pointer to the service, so the runtime is ended
    // first by hand.
    ~Start() { runtime_.reset(); }
    GameManager& Game() { return *GameManager::Instance(); }
    // Reads the rows from the table itself and not from the settings, so a notification that the
    // settings no longer point to is still counted.
    std::vector<rt::NotificationTable::Notification> Stored() {
        std::string error;
        return table_->All(error)->rows;
    }

private:
    std::ostringstream err_;
    std::unique_ptr<rt::Runtime> runtime_;
    rt::SystemProcessRunner runner_;
    std::unique_ptr<rt::NotificationTable> table_;
    std::unique_ptr<DesktopNotifications> service_;
};

class PushNotificationManagerTest : public ::testing::Test {
protected:
    // `programs_` is built from `dir_`, so `dir_` has to stay declared before it.
    PushNotificationManagerTest() : dir_(MakeTempFolder("reminder")), programs_(dir_ / "bin") {
        for (const char* program : {"systemd-run", "systemctl", "notify-send"}) programs_.Add(program);
    }
    ~PushNotificationManagerTest() override { fs::remove_all(dir_); }

    fs::path dir_;
    RecordingPrograms programs_;
};

// Checks one schedule in three places: the stored row, the live settings, and the record read back
// from disk. The identifier in the settings must be the row's own, since a later start has nothing
// else to cancel by.
TEST_F(PushNotificationManagerTest, TheFirstStartRequestsRegistersTheChannelAndSchedulesTheReminder) {
    Start start(dir_, programs_, kFirstStartMs);
    const SettingData& setting = start.Game().Data.Setting;
    EXPECT_TRUE(setting.RequestedPN);
    EXPECT_TRUE(setting.EnablePN);
    const auto stored = start.Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].fireAt, kFirstStartMs / 1000 + kDelaySeconds);
    EXPECT_EQ(stored[0].text, "More funny challenges ahead. Play now!");
    EXPECT_EQ(stored[0].channel, "GameNotification");
    EXPECT_EQ(stored[0].smallIcon, "icon_0");
    EXPECT_EQ(stored[0].largeIcon, "icon_1");
    ASSERT_EQ(setting.AndroidPNIndexes.count(PushNotificationType::REMIND_COMEBACK), 1u);
    EXPECT_EQ(setting.AndroidPNIndexes.at(PushNotificationType::REMIND_COMEBACK), stored[0].id);
    // All of it is in the saved record already.
    const auto saved = Database::LoadData();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->Setting.RequestedPN);
    EXPECT_TRUE(saved->Setting.EnablePN);
    EXPECT_EQ(saved->Setting.AndroidPNIndexes, setting.AndroidPNIndexes);
}

// The second start comes three hours later, at 18:46:40, so its reminder is due at 07:16:40 the
// next day. The row, the remembered identifier, the timer programs and the trace must all agree
// that the first reminder was replaced.
TEST_F(PushNotificationManagerTest, TwoStartsWithinTheDelayLeaveOneReminderDueTheFullDelayAfterTheSecond) {
    const fs::path traceFile = dir_ / "trace.jsonl";
    MatchTrace trace;
    std::string error;
    ASSERT_TRUE(trace.Open(traceFile, error));
    const int64_t secondStartMs = kFirstStartMs + 3 * 3600 * 1000;
    int32_t firstId = 0;
    {
        // The inner scope ends the first start before the second is built; the identifier is
        // copied out because `first` is gone by then. The trace is declared outside, as both
        // starts write to it.
        Start first(dir_, programs_, kFirstStartMs, &trace);
        firstId = first.Stored().at(0).id;
    }
    Start second(dir_, programs_, secondStartMs, &trace);
    const auto stored = second.Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].fireAt, secondStartMs / 1000 + kDelaySeconds);
    EXPECT_NE(stored[0].id, firstId);
    EXPECT_EQ(second.Game().Data.Setting.AndroidPNIndexes.at(PushNotificationType::REMIND_COMEBACK), stored[0].id);
    // One timer made per start; the first one's stopped at the second.
    EXPECT_EQ(programs_.CallsOf("systemd-run").size(), 2u);
    const auto stops = programs_.CallsOf("systemctl");
    ASSERT_EQ(stops.size(), 1u);
    // The last argument of the recorded systemctl call is the unit name, made from the data folder
    // and the first reminder's identifier.
    EXPECT_EQ(stops[0].back(), DesktopNotifications::TimerName(dir_ / "data", firstId) + ".timer");
    // The trace is closed before it is read back, so that its last lines are in the file.
    ASSERT_TRUE(trace.Close(error));
    std::ifstream in(traceFile);
    std::vector<std::string> lines;
    // Keeps the notification lines and cuts off what stands before the event name. The expected
    // order matters too: the old reminder is cancelled before the new one is scheduled, as a
    // schedule alone would leave the old identifier remembered.
    for (std::string line; std::getline(in, line);)
        if (line.find("notification") != std::string::npos) lines.push_back(line.substr(line.find("\"event\"")));
    const std::vector<std::string> expected{
        R"("event":"notification_scheduled","id":1,"fire_at":"2026-12-27T04:16:40.000Z"})",
        R"("event":"notification_cancelled","id":1})",
        R"("event":"notification_scheduled","id":2,"fire_at":"2026-12-27T07:16:40.000Z"})",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(PushNotificationManagerTest, AScheduleWhileDisabledDoesNothingAndACancelOfNothingDoesNothing) {
    Start start(dir_, programs_, kFirstStartMs);
    GameManager& gm = start.Game();
    PushNotificationManager& pn = *PushNotificationManager::Instance();
    // Forgetting the identifier leaves the start's own row in the table with nothing pointing to
    // it. The later cancel therefore has nothing to look up, and must leave that row and its timer
    // alone.
    gm.Data.Setting.AndroidPNIndexes.clear();
    gm.Data.Setting.EnablePN = false;
    // Counted beforehand because the start has already made one timer.
    const std::size_t timersBefore = programs_.CallsOf("systemd-run").size();
    pn.ScheduleNotification(PushNotificationType::REMIND_COMEBACK, "text", 60);
    EXPECT_EQ(start.Stored().size(), 1u);  // only the start's own reminder
    EXPECT_TRUE(gm.Data.Setting.AndroidPNIndexes.empty());
    EXPECT_EQ(programs_.CallsOf("systemd-run").size(), timersBefore);
    pn.CancelNotification(PushNotificationType::REMIND_COMEBACK);
    EXPECT_EQ(start.Stored().size(), 1u);
    EXPECT_TRUE(programs_.CallsOf("systemctl").empty());
}

// Scheduling does not replace: the table ends with two rows while the settings still name the
// first. Code that wants to move a reminder has to cancel it first, as a second start does.
TEST_F(PushNotificationManagerTest, ASecondScheduleOfAKindKeepsTheFirstIdentifier) {
    Start start(dir_, programs_, kFirstStartMs);
    GameManager& gm = start.Game();
    const int32_t first = gm.Data.Setting.AndroidPNIndexes.at(PushNotificationType::REMIND_COMEBACK);
    PushNotificationManager::Instance()->ScheduleNotification(PushNotificationType::REMIND_COMEBACK, "again", 60);
    EXPECT_EQ(start.Stored().size(), 2u);
    EXPECT_EQ(gm.Data.Setting.AndroidPNIndexes.at(PushNotificationType::REMIND_COMEBACK), first);
}

}  // namespace
