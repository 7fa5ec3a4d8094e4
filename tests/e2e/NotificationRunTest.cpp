// The come-back reminder through the real game: two starts leave one entry, and
// --deliver-notifications at its time shows it through the desktop's notification service (a
// recording stand-in found through PATH) and removes it, without a window.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "TempFolder.hpp"
#include "runtime/NotificationTable.hpp"
#include "runtime/Preferences.hpp"
#include "services/RecordingPrograms.hpp"

namespace fs = std::filesystem;

namespace {

// Runs the game with a search path that leads to recording programs, then compares the calls they
// received with the rows left in the notifications table. Game starts the binary in that
// environment, Stored reads the table, and the data folder carries the reminder from one process
// to the next. The programs must be in place before the first run, so the constructor adds them.
class NotificationRunTest : public ::testing::Test {
protected:
    NotificationRunTest() : root_(MakeTempFolder("notification_run")), programs_(root_ / "bin") {
        for (const char* program : {"systemd-run", "systemctl", "notify-send"}) programs_.Add(program);
    }
    ~NotificationRunTest() override { fs::remove_all(root_); }
    // Only the stand-ins can be found, and no user service manager runs.
    RunResult Game(std::vector<std::string> args) {
        // PATH is replaced, not extended. The game itself still starts, because execv takes its
        // path directly and does not search.
        return RunGameProcess(args, root_, {{"PATH", programs_.Folder().string()}, {"XDG_RUNTIME_DIR", ""}});
    }
    // Opens the table anew on each call, so it shows what the last game process left on disk.
    std::vector<rt::NotificationTable::Notification> Stored() {
        std::string error;
        auto table = rt::NotificationTable::Open(rt::Preferences::FileIn(data_), error);
        return table ? table->All(error)->rows : std::vector<rt::NotificationTable::Notification>{};
    }

    // Must stay the first member: members are initialised in the order they are declared, and the
    // other two are built from this path.
    fs::path root_;
    fs::path data_ = root_ / "data";
    RecordingPrograms programs_;
};

TEST_F(NotificationRunTest, TwoStartsLeaveOneReminderThatTheDeliveryShowsAtItsTime) {
    // The second start finds the reminder of the first, and must leave one row, not two.
    for (int start = 0; start < 2; ++start) {
        const RunResult run = Game({"--headless", "--frames", "5", "--data-dir", data_.string()});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    // Not due yet: nothing is shown.
    RunResult deliver = Game({"--deliver-notifications", "--data-dir", data_.string()});
    EXPECT_EQ(deliver.status, 0) << deliver.err;
    EXPECT_TRUE(programs_.CallsOf("notify-send").empty());
    // A delivery that comes too early must also keep the reminder for later.
    EXPECT_EQ(Stored().size(), 1u);

    // Its time comes.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(rt::Preferences::FileIn(data_).c_str(), &db), SQLITE_OK);
    // Moving the stored time back replaces the waiting; the row is otherwise the one the game
    // wrote.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE notifications SET fire_at = fire_at - 45000", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the next run, so the delivery doesn't share the file with this connection.
    sqlite3_close(db);
    deliver = Game({"--deliver-notifications", "--data-dir", data_.string()});
    EXPECT_EQ(deliver.status, 0) << deliver.err;
    const auto shown = programs_.CallsOf("notify-send");
    // ASSERT, because the lines below index the first call.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].back(), "More funny challenges ahead. Play now!");
    EXPECT_EQ(shown[0][1], "--app-name=Zelvane Channel");
    EXPECT_TRUE(Stored().empty());
}

// Each case is a different reason to refuse, told apart by its message.
TEST_F(NotificationRunTest, TheDeliveryRefusesAFolderWithoutSavedDataAndCreatesNothing) {
    struct Case {
        const char* what;
        fs::path dir;
        std::string message;
    };
    // Only this folder is made; "missing" must not exist before the runs, or the check at the end
    // would prove nothing.
    fs::create_directories(root_ / "empty");
    const std::vector<Case> cases{
        {"a folder that is not there", root_ / "missing", "is not a folder"},
        {"a folder without saved data", root_ / "empty", "holds no saved data"},
        {"a file", root_ / "bin" / "notify-send", "exists and is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult run = Game({"--deliver-notifications", "--data-dir", c.dir.string()});
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Checked after all the cases, so no refused delivery may have created a folder or a file in
    // these places.
    EXPECT_FALSE(fs::exists(root_ / "missing"));
    EXPECT_TRUE(fs::is_empty(root_ / "empty"));
}

}  // namespace
