#include "TempFolder.hpp"
#include "core/GameManager.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "boot/StartScene.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameDataCodec.hpp"
#include "core/LoadingManager.hpp"
#include "core/MatchTrace.hpp"
#include "core/content/ContentLoader.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "services/AnalyticsRecorder.hpp"
#include "ui/GUIManager.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

namespace {

constexpr float kManagerDt = 0.05f;

// "level_pass level=7": an event as one comparable, printable text.
std::string Describe(const RecordedEvent& e) { return e.name + " " + e.parameter + "=" + e.value; }
std::vector<std::string> Describe(const std::vector<RecordedEvent>& events, size_t from = 0) {
    std::vector<std::string> out;
    for (size_t i = from; i < events.size(); ++i) out.push_back(Describe(events[i]));
    return out;
}

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempFolder("gamemanager");
        runtime_ = std::make_unique<rt::Runtime>(1);
        runtime_->setPreferences(OpenPrefs());
        content_ = ContentLoader::Load(fs::path(GAME_SOURCE_DIR) / "data");
    }
    void TearDown() override {
        runtime_.reset();
        fs::remove_all(dir_);
    }

    // A fresh runtime on an empty data folder, for each case of a table.
    void StartOver() {
        TearDown();
        SetUp();
    }
    std::unique_ptr<rt::Preferences> OpenPrefs() {
        std::ostringstream err;
        auto prefs = rt::Preferences::Open(dir_, err);
        EXPECT_NE(prefs, nullptr) << err.str();
        return prefs;
    }
    // What is on disk under `key`, read through a separate connection.
    std::optional<std::string> Stored(const std::string& key = "GameData") { return OpenPrefs()->GetString(key); }
    GameData StoredRecord() {
        const auto text = Stored();
        EXPECT_TRUE(text);
        const StoredGameData parsed = FromStoredText(text.value_or("null"));
        const auto* record = std::get_if<::StoredRecord>(&parsed);
        EXPECT_NE(record, nullptr) << text.value_or("");
        return record ? record->Data : GameData();
    }
    // Leaves `text` on disk under "GameData", as an earlier run would have.
    void PreStore(const std::string& text) {
        runtime_->preferences().SetString("GameData", text);
        ASSERT_TRUE(runtime_->preferences().Save());
    }

    GameManager& Start() {
        BuildStartScene(*runtime_, content_);
        GameManager* gm = GameManager::Instance();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    // The start-up with the analytics service on: it is in by the second frame.
    GameManager& StartWithAnalytics() {
        analytics_.Install(*runtime_);
        GameManager& gm = Start();
        runtime_->step(kManagerDt);
        runtime_->step(kManagerDt);
        return gm;
    }
    const std::vector<RecordedEvent>& Events() { return analytics_.Events(); }

    fs::path dir_;
    AnalyticsRecorder analytics_;  // outlives the runtime, which reports to it until it is gone
    std::unique_ptr<rt::Runtime> runtime_;
    Content content_;
};

GameData RecordAtLevel(int32_t level) {
    GameData data;
    data.User.Level = level;
    data.User.Money = 250;
    return data;
}

const std::vector<int32_t> kCompleteSkins = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

TEST_F(GameManagerTest, StartUpLoadsOrCreatesTheRecord) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        int32_t level;           // in memory after start
        bool corruptKept;        // the stored text moved to "GameData.corrupt"
    };
    const std::vector<Case> cases = {
        {"first start", std::nullopt, 1, false},
        {"a saved record", ToStoredText(RecordAtLevel(9)), 9, false},
        {"a corrupt record", std::string("{\"User\": {\"Level\": 9,"), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        if (c.stored) PreStore(*c.stored);

        std::ostringstream err;
        std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
        GameManager& gm = Start();
        std::cerr.rdbuf(oldErr);

        EXPECT_EQ(gm.Data.User.Level, c.level);
        EXPECT_EQ(gm.Data.User.SkinStatus, kCompleteSkins);  // completed in memory
        EXPECT_EQ(gm.playTime, 0.0f);
        EXPECT_EQ(gm.levelPlaytime, 0.0f);
        EXPECT_EQ(gm.rewardTime, 600.0f);
        EXPECT_EQ(StoredRecord().User.Level, c.level);  // a record is on disk in every case
        if (c.corruptKept) {
            EXPECT_EQ(Stored("GameData.corrupt"), c.stored);
            EXPECT_NE(err.str().find("GameData.corrupt"), std::string::npos) << err.str();
        } else {
            EXPECT_FALSE(Stored("GameData.corrupt"));
            EXPECT_EQ(err.str(), "");
        }
    }
}

TEST_F(GameManagerTest, ComeBackNotificationSetUpAtStart) {
    struct Case {
        bool requestedPN;
        int32_t minutes;
        int32_t delay;
    };
    // Every start stores the record again: a later start after scheduling the reminder, the first
    // after the notification part's request (RequestedPN and EnablePN become true).
    for (const Case& c : {Case{true, 720, 45000}, Case{false, 720, 45000}, Case{true, 30, 3600}}) {
        SCOPED_TRACE(std::to_string(c.minutes) + (c.requestedPN ? " requested" : " not requested"));
        StartOver();
        GameData data = RecordAtLevel(3);
        data.Setting.RequestedPN = c.requestedPN;
        PreStore(ToStoredText(data));  // its skin list is empty
        content_.game.MaxOfflineRemindMinute = c.minutes;

        GameManager& gm = Start();
        EXPECT_EQ(gm.secondToRemindComeback, c.delay);
        const GameData stored = StoredRecord();
        EXPECT_EQ(stored.User.SkinStatus, kCompleteSkins);
        EXPECT_TRUE(stored.Setting.RequestedPN);
        // Only the first start's channel registration turns it on (the record comes with it off).
        EXPECT_EQ(stored.Setting.EnablePN, !c.requestedPN);
    }
}

TEST_F(GameManagerTest, NextLevelLogsTheLevelPassedAndItsWholeSeconds) {
    GameManager& gm = StartWithAnalytics();
    gm.Data.User.Level = 7;
    gm.levelPlaytime = 42.9f;
    const size_t before = Events().size();
    gm.NextLevel();

    EXPECT_EQ(Describe(Events(), before), (std::vector<std::string>{"level_pass level=7", "level_play_time playTime=42"}));
    EXPECT_EQ(gm.Data.User.Level, 8);
    EXPECT_EQ(gm.levelPlaytime, 0.0f);
    EXPECT_EQ(StoredRecord().User.Level, 8);  // stored at once

    runtime_->step(kManagerDt);
    EXPECT_FLOAT_EQ(gm.levelPlaytime, kManagerDt);  // the next level's count starts at 0
}

TEST_F(GameManagerTest, ReachingLevelFiveWithoutAnInterfaceOpensNoPopup) {
    // Headless matches run without panels: the rating popup is left out, nothing is built for it.
    GameManager& gm = Start();
    gm.Data.User.Level = 4;
    gm.NextLevel();
    EXPECT_EQ(gm.Data.User.Level, 5);
    EXPECT_TRUE(runtime_->findObjectsOfType<GUIManager>().empty());
}

TEST_F(GameManagerTest, TheStartUpLoadWithoutAnInterfaceOpensNoScreen) {
    // The gameplay scene loads and its completion action runs, but there is no screen to open.
    Start();
    LoadingManager::Instance()->SetScene(SCENE_INDEX::Gameplay, {nullptr, [](rt::Runtime&) {}});
    for (int i = 0; i < 40 && LoadingManager::Instance()->IsLoading(); ++i) runtime_->step(kManagerDt);
    EXPECT_FALSE(LoadingManager::Instance()->IsLoading());
    EXPECT_TRUE(runtime_->findObjectsOfType<GUIManager>().empty());
}

TEST_F(GameManagerTest, RetryLogsTheUnchangedLevel) {
    GameManager& gm = StartWithAnalytics();
    gm.Data.User.Level = 7;
    gm.levelPlaytime = 12.0f;
    const size_t before = Events().size();
    gm.Retry();

    EXPECT_EQ(Describe(Events(), before), (std::vector<std::string>{"retry level=7"}));
    EXPECT_EQ(gm.Data.User.Level, 7);
    EXPECT_EQ(gm.levelPlaytime, 0.0f);
    EXPECT_EQ(StoredRecord().User.Level, 7);  // stored at once, with everything changed before it
}

TEST_F(GameManagerTest, TheLastLevelNumberDoesNotWrapOnAWin) {
    GameManager& gm = StartWithAnalytics();
    gm.Data.User.Level = 2147483647;
    const size_t before = Events().size();
    gm.NextLevel();
    EXPECT_EQ(gm.Data.User.Level, 2147483647);
    EXPECT_EQ(StoredRecord().User.Level, 2147483647);
    EXPECT_EQ(Describe(Events(), before),
              (std::vector<std::string>{"level_pass level=2147483647", "level_play_time playTime=0"}));
}

TEST_F(GameManagerTest, LeavingTheApplicationStoresTheRecordReturningDoesNot) {
    struct Case {
        const char* name;
        std::function<void(rt::Runtime&)> event;
        bool stores;
    };
    const std::vector<Case> cases = {
        {"focus lost", [](rt::Runtime& r) { r.sendFocus(false); }, true},
        {"paused", [](rt::Runtime& r) { r.sendPause(true); }, true},
        {"quitting", [](rt::Runtime& r) { r.quit(); }, true},
        {"focus gained", [](rt::Runtime& r) { r.sendFocus(true); }, false},
        {"resumed", [](rt::Runtime& r) { r.sendPause(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        GameManager& gm = Start();
        // Changes in memory that only a save puts on disk.
        gm.Data.User.Money = 4321;
        gm.Data.User.LastTimeLogOut = Clock::now() - std::chrono::hours(24 * 365);
        const std::optional<std::string> textBefore = Stored();
        const auto before = Clock::now();

        c.event(*runtime_);

        if (c.stores) {
            const GameData stored = StoredRecord();
            EXPECT_EQ(stored.User.Money, 4321);
            // The stored form keeps 100 ns units.
            EXPECT_GE(stored.User.LastTimeLogOut, before - std::chrono::microseconds(1));
            EXPECT_LE(stored.User.LastTimeLogOut, Clock::now());
        } else {
            EXPECT_EQ(Stored(), textBefore);
        }
    }
}

TEST_F(GameManagerTest, QuittingLogsTheSessionTime) {
    GameManager& gm = StartWithAnalytics();
    gm.playTime = 125.7f;

    runtime_->quit();
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Describe(Events().back()), "session_time sessionTime=125");
    EXPECT_EQ(GameManager::Instance(), nullptr);  // the base's quit handling ran too
}

TEST_F(GameManagerTest, GraphicSettingFollowsHighPerformance) {
    struct Case {
        int32_t highPerformance;
        int frameRate;
        int width;
        int height;
    };
    for (const Case& c : {Case{1, 60, 1081, 1921}, Case{0, 30, 540, 960}, Case{2, 30, 540, 960}}) {
        SCOPED_TRACE(c.highPerformance);
        StartOver();
        rt::Screen& screen = runtime_->screen();
        screen.width = 1081;
        screen.height = 1921;
        screen.targetFrameRate = 0;
        screen.fullScreen = false;
        GameData data;
        data.Setting.HighPerformance = c.highPerformance;
        PreStore(ToStoredText(data));

        Start();
        // The start-up dispatch comes before the manager subscribes: nothing applied yet.
        EXPECT_EQ(screen.targetFrameRate, 0);
        EventGlobalManager::Instance()->OnUpdateSetting.Dispatch();
        EXPECT_EQ(screen.targetFrameRate, c.frameRate);
        EXPECT_EQ(screen.resolutionWidth, c.width);
        EXPECT_EQ(screen.resolutionHeight, c.height);
        EXPECT_TRUE(screen.fullScreen);
    }
}

TEST_F(GameManagerTest, EnablingAgainKeepsOneSettingsSubscription) {
    GameManager& gm = Start();
    Signal& onUpdateSetting = EventGlobalManager::Instance()->OnUpdateSetting;
    const int subscribed = onUpdateSetting.Count();
    gm.setEnabled(false);
    gm.setEnabled(true);
    gm.gameObject().setActive(false);
    gm.gameObject().setActive(true);
    EXPECT_EQ(onUpdateSetting.Count(), subscribed);
}

TEST_F(GameManagerTest, PlayTimeCountsRealTimeWhileGameTimeStands) {
    GameManager& gm = Start();
    const float userPlayTime = gm.Data.User.PlayTime;
    runtime_->time().timeScale = 0.0f;
    for (int i = 0; i < 20; ++i) runtime_->step(kManagerDt);

    EXPECT_EQ(runtime_->time().time, 0.0);
    EXPECT_NEAR(gm.playTime, 20 * kManagerDt, 1e-4);
    EXPECT_NEAR(gm.levelPlaytime, 20 * kManagerDt, 1e-4);
    EXPECT_NEAR(gm.Data.User.PlayTime - userPlayTime, 20 * kManagerDt, 1e-4);
}

TEST_F(GameManagerTest, MoneyChangesStayInRangeAndAreTraced) {
    GameManager& gm = Start();
    auto trace = std::make_unique<MatchTrace>();
    std::string error;
    ASSERT_TRUE(trace->Open(dir_ / "trace.jsonl", error)) << error;
    gm.trace = trace.get();

    struct Case {
        int32_t before;
        int64_t amount;
        int32_t after;
        int32_t change;
    };
    const Case cases[] = {
        {100, 130, 230, 130},
        {100, -40, 60, -40},
        {100, -500, 0, -100},                                  // never below 0
        {2147483600, 1000, 2147483647, 47},                    // never past the largest balance
        {5, 0, 5, 0},                                          // no change, no trace line
    };
    for (const Case& c : cases) {
        gm.Data.User.Money = c.before;
        EXPECT_EQ(gm.ChangeMoney(c.amount, "victory"), c.change) << c.before << " + " << c.amount;
        EXPECT_EQ(gm.Data.User.Money, c.after) << c.before << " + " << c.amount;
    }
    gm.Data.User.Level = 3;
    gm.NextLevel();
    gm.trace = nullptr;
    trace.reset();  // closes the file

    std::ifstream in(dir_ / "trace.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) events.push_back(line.substr(line.find("\"event\"")));
    EXPECT_EQ(events, (std::vector<std::string>{
                          R"("event":"coins","amount":130,"balance":230,"reason":"victory"})",
                          R"("event":"coins","amount":-40,"balance":60,"reason":"victory"})",
                          R"("event":"coins","amount":-100,"balance":0,"reason":"victory"})",
                          R"("event":"coins","amount":47,"balance":2147483647,"reason":"victory"})",
                          R"("event":"level","from":3,"to":4})",
                      }));
}

// The start-up asks for the shader warm-up; a run without a window has nothing to answer it, so
// the request stays and the frames go on as before.
TEST_F(GameManagerTest, StartUpAsksForTheShaderWarmupThatHeadlessRunsSkip) {
    EXPECT_FALSE(runtime_->shaderWarmup().requested());
    Start();
    EXPECT_TRUE(runtime_->shaderWarmup().requested());
    for (int i = 0; i < 10; ++i) runtime_->step(kManagerDt);
    EXPECT_TRUE(runtime_->shaderWarmup().requested());
}
