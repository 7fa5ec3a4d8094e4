// The service start-up: what is lost before it, a failed dependency check, the messaging
// token, the attribution start and its key, the session time-out.
#include "services/GameServices.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.hpp"
#include "boot/StartScene.hpp"
#include "core/GameManager.hpp"
#include "core/ZVDebug.hpp"
#include "core/content/ContentLoader.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "services/AnalyticManager.hpp"
#include "services/AnalyticsApp.hpp"
#include "services/AnalyticsRecorder.hpp"
#include "services/AnalyticsSession.hpp"
#include "services/DebugLogAttribution.hpp"
#include "services/DesktopMessaging.hpp"
#include "services/ServicePlatform.hpp"

namespace fs = std::filesystem;

namespace {

// The tests count frames rather than time, since the start-up advances by one step per frame.
constexpr float kServicesDt = 1.0f / 60.0f;
// 2026-02-10 12:00 UTC: day 41 of the year in every time zone within twelve hours of UTC.
constexpr int64_t kNoonOfDay41 = 1770724800000;

// Writes each call as one line of text into a list the test owns. The platform owns this object
// and it goes away with the runtime, so the list has to live outside it.
struct RecordingAttribution : AttributionService {
    std::vector<std::string>* calls;
    explicit RecordingAttribution(std::vector<std::string>* c) : calls(c) {}
    void SetIsDebug(bool debug) override { calls->push_back(debug ? "debug on" : "debug off"); }
    void InitSDK(const std::string& key, const std::string& appId) override {
        calls->push_back("init " + key + " app=\"" + appId + "\"");
    }
    void StartSDK() override { calls->push_back("start"); }
};

// The runtime is made here, but the start scene only in Build, so a test can still change the
// platform's settings before the services start and read them.
class GameServicesTest : public ::testing::Test {
protected:
    GameServicesTest() : dir_(MakeTempFolder("services")), runtime_(std::make_unique<rt::Runtime>(1)) {
        std::ostringstream err;
        runtime_->setPreferences(rt::Preferences::Open(dir_, err));
        // Keeps error lines only, so a test can require that there were none or exactly one.
        runtime_->log().setSink([this](rt::LogLevel level, std::string_view line) {
            if (level == rt::LogLevel::Error) errors.emplace_back(line);
        });
        ServicePlatform& p = platform();
        // Reads the member on every call, so a test moves the services' clock by changing `now`.
        // Stepping frames does not move it.
        p.nowMs = [this] { return now; };
        // Shared with the platform, so the test can deliver tokens and messages through the same
        // object the services listen to.
        p.messaging = messaging;
    }
    // The runtime goes first, while the recorder, the error list and the clock that it refers to
    // still exist and before its preferences folder is deleted.
    ~GameServicesTest() override {
        runtime_.reset();
        fs::remove_all(dir_);
    }
    ServicePlatform& platform() { return ServicePlatform::Of(*runtime_); }
    // The recorder has to be in place before the scene runs, as the services start in the first
    // frame. Analytics is then ready after two frames, which is why most tests call Frames(2).
    void Build(DependencyStatus status = DependencyStatus::Available) {
        recorder.Install(*runtime_, status);
        BuildStartScene(*runtime_, ContentLoader::Load(fs::path(GAME_SOURCE_DIR) / "data"));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->step(kServicesDt);
    }

    fs::path dir_;
    AnalyticsRecorder recorder;
    std::shared_ptr<DesktopMessaging> messaging = std::make_shared<DesktopMessaging>();
    std::vector<std::string> errors;
    int64_t now = kNoonOfDay41;
    std::unique_ptr<rt::Runtime> runtime_;
};

// Logs one event at each stage: before any frame, between the check's start and its answer, and
// after the start-up. Only the last may reach the recorder, behind the identify call that the
// start-up makes itself.
TEST_F(GameServicesTest, EventsBeforeTheStartUpHasFinishedAreLostNotReplayed) {
    Build();
    AnalyticManager::LogEvent("before_start");
    Frames(1);  // the services start; the check's answer waits for the next frame
    AnalyticManager::LogEvent("before_answer", "level", "3");
    EXPECT_FALSE(GameServices::AnalyticsInited());
    Frames(1);
    EXPECT_TRUE(GameServices::AnalyticsInited());
    AnalyticManager::LogEvent("after", "level", "12");
    // Extra frames give a queued event time to turn up late, if there were a queue.
    Frames(3);
    // last_login is the day of the year: 31 days of January plus 10 of February make 41.
    EXPECT_EQ(recorder.Calls(), (std::vector<std::string>{"identify last_login=41 app_version=" +
                                                               GameManager::Instance()->GameSetting.GameVersion +
                                                               " current_level=1",
                                                           "after level=12"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameServicesTest, AFailedDependencyCheckLeavesAnalyticsOffForTheRunWithOneErrorLine) {
    Build(DependencyStatus::UnavailableMissing);
    Frames(2);
    // Calls are repeated over 150 frames to show that nothing retries the check, and that calls
    // made while analytics is off add no further error lines.
    for (int i = 0; i < 5; ++i) {
        AnalyticManager::LogEvent("win_level", "level", "1");
        AnalyticManager::SetAnalyticsUserProperty("current_level", "1");
        Frames(30);
    }
    EXPECT_FALSE(GameServices::AnalyticsInited());
    EXPECT_EQ(GameServices::Instance()->AnalyticsAppObject(), nullptr);
    EXPECT_TRUE(recorder.Calls().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UnavailableMissing"), std::string::npos) << errors[0];
}

TEST_F(GameServicesTest, TheLastTokenDeliveredIsKeptAndMessagesChangeNothing) {
    Build();
    Frames(2);
    EXPECT_TRUE(messaging->TokenRegistrationOnInitEnabled());
    messaging->DeliverToken("first-token");
    EXPECT_EQ(GameServices::Instance()->MessagingToken(), "first-token");
    messaging->DeliverToken("second-token");
    EXPECT_EQ(GameServices::Instance()->MessagingToken(), "second-token");
    // A message goes through the same messaging object as a token but must leave the stored token
    // alone and send no analytics call.
    messaging->DeliverMessage({"sender", {{"k", "v"}}});
    EXPECT_EQ(GameServices::Instance()->MessagingToken(), "second-token");
    EXPECT_EQ(recorder.Calls().size(), 1u);  // the identify call alone
}

// A key that is missing or malformed must keep the service from being touched at all: even the
// debug setting is not sent. With a good key the order is fixed: debug setting, init, start.
TEST_F(GameServicesTest, AttributionStartsOnlyWithAWellFormedKey) {
    struct Case {
        const char* what;
        std::string key;
        std::vector<std::string> calls;
    };
    // The third bad key has the same length as this one and differs by a hyphen, so it fails on
    // its characters and not on its length.
    const std::string good = "Ab3dEf6hIj9lMn2pQr5tUv";
    const std::vector<Case> cases = {
        {"no key", "", {}},
        {"too short", "Ab3dEf", {}},
        {"not letters and digits", "Ab3dEf6hIj9lMn2pQr5t-v", {}},
        {"a key", good, {"debug off", "init " + good + " app=\"\"", "start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> calls;
        {
            // Each case has its own runtime, because the key and the service must be set before
            // its scene starts. The inner block ends the runtime, and with it the recording
            // service, before `calls` is compared.
            rt::Runtime runtime(1);
            std::ostringstream err;
            const fs::path dir = MakeTempFolder("attribution");
            runtime.setPreferences(rt::Preferences::Open(dir, err));
            ServicePlatform& p = ServicePlatform::Of(runtime);
            p.attributionKey = c.key;
            p.attribution = std::make_unique<RecordingAttribution>(&calls);
            BuildStartScene(runtime, ContentLoader::Load(fs::path(GAME_SOURCE_DIR) / "data"));
            // One frame is enough, as the attribution start does not wait for the dependency
            // check's answer.
            runtime.step(kServicesDt);
            runtime.quit();
            fs::remove_all(dir);
        }
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(GameServicesTest, TheDebugLogRecordsTheAttributionStartNeverTheKey) {
    const std::string key = "Zx9yWv8uTs7rQp6oNm5lKj";
    platform().attributionKey = key;
    // The switch is global, so it is turned off again below to keep later tests quiet. It goes on
    // before Build so that the whole start-up is logged.
    ZVDebug::SetEnabled(true);
    ::testing::internal::CaptureStderr();
    Build();
    Frames(2);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ZVDebug::SetEnabled(false);
    EXPECT_NE(log.find("Attribution: started"), std::string::npos) << log;
    EXPECT_EQ(log.find(key), std::string::npos);
    // A shortened key counts as a leak too, so its first eight characters are looked for as well.
    EXPECT_EQ(log.find(key.substr(0, 8)), std::string::npos);
}

TEST_F(GameServicesTest, TheStartUpSetsAThirtyMinuteSessionTimeOut) {
    Build();
    Frames(2);
    const AnalyticsApp* app = GameServices::Instance()->AnalyticsAppObject();
    // The app object exists only once the check has succeeded, hence the two frames before this
    // and the fatal check before it is used.
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->Session().Timeout(), std::chrono::minutes(30));
}

TEST_F(GameServicesTest, EveryCallGoesOnWithTheSessionOfTheStartUpsRule) {
    Build();
    Frames(2);
    AnalyticManager::LogEvent("level_start", "level", "1");
    // 31 minutes are 1,860,000 ms, past the limit of 1,800,000 ms, so the next event opens a new
    // session.
    now += 31 * 60 * 1000;
    AnalyticManager::LogEvent("level_start", "level", "2");
    // The identify call of the start-up and the first event share the session; the pause opens one.
    ASSERT_EQ(recorder.Sessions().size(), 3u);
    EXPECT_EQ(recorder.Sessions()[0], kNoonOfDay41);
    EXPECT_EQ(recorder.Sessions()[1], kNoonOfDay41);
    // A session's identifier is the time of the call that opened it, here the moved clock.
    EXPECT_EQ(recorder.Sessions()[2], now);
    EXPECT_EQ(GameServices::Instance()->AnalyticsAppObject()->Session().Id(), now);
}

// Tests the rule on AnalyticsSession alone, without a runtime: Touch is given the time of a call
// and returns the session that call belongs to.
TEST(AnalyticsSession, ANewSessionBeginsAfterMoreThanTheTimeOutWithoutACall) {
    struct Case {
        const char* what;
        int64_t gapMs;
        bool newSession;
    };
    // The limit itself still belongs to the old session: 1,800,000 ms keeps it and 1,800,001 ms
    // ends it.
    const std::vector<Case> cases = {
        {"a minute", 60'000, false},
        {"exactly thirty minutes", 1'800'000, false},
        {"just past thirty minutes", 1'800'001, true},
        {"a day", 86'400'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsSession session;
        session.SetTimeout(std::chrono::minutes(30));
        const int64_t first = session.Touch(kNoonOfDay41);
        EXPECT_EQ(first, kNoonOfDay41);
        const int64_t next = session.Touch(kNoonOfDay41 + c.gapMs);
        // Identifiers are compared instead of a flag, since a new session shows only by its
        // different start time.
        EXPECT_EQ(next != first, c.newSession);
    }
}

}  // namespace
