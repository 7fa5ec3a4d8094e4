/*
 * Follows analytics calls from being queued to reaching a collector, over real files and a
 * loopback HTTP server. Most tests fill a queue that has no collector, then drain the same
 * preferences file with SendAll, which runs the sender on the test's own thread and so keeps
 * outcomes and their order repeatable; one test lets the queue's worker deliver. Calls can be
 * observed in three places that must agree: the queue's waiting count, the analytics.jsonl copy
 * and the batches the collector received. Notes from queue and sender both end up in log_.
 */
#include "services/AnalyticsQueue.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "LoopbackCollector.hpp"
#include "TempFolder.hpp"
#include "runtime/CurlHttpTransport.hpp"
#include "runtime/Preferences.hpp"
#include "services/AnalyticsSender.hpp"
#include "util/Base64.hpp"

namespace fs = std::filesystem;

namespace {

// The session the service start-up's rule gave the calls.
constexpr int64_t kSession = 1766700000000;

// A data folder with its preferences file, and queues and senders opened on it as a game would.
class AnalyticsQueueTest : public ::testing::Test {
protected:
    // Also called by hand, after TearDown, by a test that needs an empty folder for each of its
    // cases, so the pair must stay repeatable. log_ is not cleared by it.
    void SetUp() override {
        dir_ = MakeTempFolder("analytics_queue");
        prefs_ = rt::Preferences::Open(dir_, prefsErrors_);
        ASSERT_TRUE(prefs_);
    }
    void TearDown() override {
        // The preferences are closed before the folder that holds their file is removed.
        prefs_.reset();
        fs::remove_all(dir_);
    }

    // Opens a queue on the preferences' own file. With the default settings there is no collector
    // address, so calls just pile up. ASSERT cannot be used in a function that returns a value, so
    // a failed open is recorded as a failure and a null queue is returned. The log callback writes
    // into the fixture, which therefore has to outlive the queue.
    std::unique_ptr<AnalyticsQueue> OpenQueue(AnalyticsSettings settings = {}) {
        AnalyticsContext context{"Sticker Drop", "1.4", "Linux", "6.1", 1080, 1920, "de-DE", "Europe/Berlin"};
        std::string error;
        auto queue = AnalyticsQueue::Open(prefs_->FilePath(), dir_, std::move(settings), context,
                                          rt::MakeCurlHttpTransport(),
                                          [this](std::string_view line) { log_.emplace_back(line); }, error);
        EXPECT_TRUE(queue) << error;
        return queue;
    }

    // The game's sending step, run here on the test's thread until nothing is left or a try fails.
    std::vector<analytics::SendOutcome> SendAll(const std::string& collector) {
        std::string error;
        auto table = rt::AnalyticsTable::Open(prefs_->FilePath(), error);
        auto transport = rt::MakeCurlHttpTransport();
        analytics::AnalyticsSender sender(*table, *transport, {collector, "write-key"},
                                          [this](std::string note) { log_.push_back(std::move(note)); });
        std::vector<analytics::SendOutcome> outcomes;
        // Sent and Dropped both mean the next batch can be tried. Retry ends the loop, since going
        // on would only repeat the failed batch. The last outcome is thus Empty or Retry, for
        // example Dropped, Sent, Empty.
        for (;;) {
            outcomes.push_back(sender.SendNext());
            if (outcomes.back() == analytics::SendOutcome::Empty || outcomes.back() == analytics::SendOutcome::Retry)
                return outcomes;
        }
    }

    // Queues `count` track calls without a collector and returns their messageIds from the copy.
    std::set<std::string> QueueTracks(int count, AnalyticsSettings settings = {}) {
        auto queue = OpenQueue(std::move(settings));
        for (int i = 0; i < count; ++i) queue->Track("level_start", {{"level", std::to_string(i + 1)}}, kSession);
        // The copy is read back while the queue is still open, so what it holds must be written
        // out first.
        queue->Flush();
        std::set<std::string> ids;
        for (const auto& line : CopyLines()) ids.insert(nlohmann::json::parse(line)["messageId"].get<std::string>());
        return ids;
    }

    std::vector<std::string> CopyLines() const {
        std::ifstream file(dir_ / "analytics.jsonl");
        std::vector<std::string> lines;
        // A file that does not exist yields no lines, the same as an empty one.
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    // The map is keyed by messageId, so a call that arrived twice shows up here once.
    static std::set<std::string> Keys(const std::map<std::string, nlohmann::ordered_json>& accepted) {
        std::set<std::string> keys;
        for (const auto& [id, call] : accepted) keys.insert(id);
        return keys;
    }

    fs::path dir_;
    std::ostringstream prefsErrors_;
    std::unique_ptr<rt::Preferences> prefs_;
    std::vector<std::string> log_;
};

// A port where nothing listens: one a collector had and gave back.
std::string DownAddress() {
    std::string address;
    {
        LoopbackCollector gone;
        address = gone.Address();
    }
    return address;
}

}  // namespace

TEST_F(AnalyticsQueueTest, BatchesArriveInTheCollectorForm) {
    {
        // The block closes the queue before the sender opens the same file. There is no Flush, so
        // closing alone has to store both calls.
        auto queue = OpenQueue();
        queue->Identify({{"last_login", "360"}, {"app_version", "1.4"}, {"current_level", "3"}}, kSession);
        queue->Track("level_start", {{"level", "3"}}, kSession);
    }
    LoopbackCollector collector;
    EXPECT_EQ(SendAll(collector.Address()).front(), analytics::SendOutcome::Sent);

    const auto batches = collector.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].path, "/v1/batch");
    // Basic authentication with the write key as the user name and an empty password, hence the
    // trailing colon.
    EXPECT_EQ(batches[0].authorization, "Basic " + util::Base64("write-key:"));
    const nlohmann::ordered_json& body = batches[0].body;
    const std::regex utcMillis(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    EXPECT_TRUE(std::regex_match(body["sentAt"].get<std::string>(), utcMillis));
    ASSERT_EQ(body["batch"].size(), 2u);
    const nlohmann::ordered_json& identify = body["batch"][0];
    const nlohmann::ordered_json& track = body["batch"][1];
    EXPECT_EQ(identify["type"], "identify");
    // Compared as text, so the order of the traits counts as well as their values.
    EXPECT_EQ(identify["traits"].dump(), R"({"last_login":"360","app_version":"1.4","current_level":"3"})");
    EXPECT_EQ(track["type"], "track");
    EXPECT_EQ(track["event"], "level_start");
    EXPECT_EQ(track["properties"], (nlohmann::ordered_json{{"level", "3"}}));
    // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (const auto& call : body["batch"]) {
        EXPECT_TRUE(std::regex_match(call["messageId"].get<std::string>(), uuid));
        EXPECT_TRUE(std::regex_match(call["anonymousId"].get<std::string>(), uuid));
        EXPECT_TRUE(std::regex_match(call["timestamp"].get<std::string>(), utcMillis));
        const nlohmann::ordered_json& context = call["context"];
        EXPECT_EQ(context["app"], (nlohmann::ordered_json{{"name", "Sticker Drop"}, {"version", "1.4"}}));
        EXPECT_EQ(context["library"]["name"], "sticker-drop-analytics");
        EXPECT_EQ(context["os"]["name"], "Linux");
        EXPECT_EQ(context["screen"], (nlohmann::ordered_json{{"width", 1080}, {"height", 1920}}));
        EXPECT_EQ(context["locale"], "de-DE");
        EXPECT_EQ(context["timezone"], "Europe/Berlin");
        EXPECT_TRUE(context["sessionId"].is_number_integer());
    }
    EXPECT_NE(identify["messageId"], track["messageId"]);
    EXPECT_EQ(identify["anonymousId"], track["anonymousId"]);
    EXPECT_EQ(identify["context"]["sessionId"], track["context"]["sessionId"]);
    // The copy holds the same calls, exactly as queued.
    const auto lines = CopyLines();
    ASSERT_EQ(lines.size(), 2u);
    // The ids and the timestamp match too, so a call is complete when it is queued and is not
    // built anew for sending.
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[1]), track);
}

TEST_F(AnalyticsQueueTest, TheAnonymousIdIsMadeOnceAndKept) {
    // Each queue is closed before the next opens, so the second can only get the same id from what
    // the first stored.
    std::string first, second;
    { first = OpenQueue()->AnonymousId(); }
    { second = OpenQueue()->AnonymousId(); }
    EXPECT_EQ(first, second);
    // The preferences' own table is left as it was.
    auto reopened = rt::Preferences::Open(dir_, prefsErrors_);
    ASSERT_TRUE(reopened);
    // The id lives in the same file as the preferences but must not appear among their keys.
    EXPECT_TRUE(reopened->Keys().empty());
}

TEST_F(AnalyticsQueueTest, EachCallCarriesTheSessionItCameWith) {
    // 20000 days after the epoch is midnight of 2024-10-04 UTC. The steps of 29 and 30 minutes
    // below bring the third call to 00:59, the timestamp checked at the end.
    auto clock = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    AnalyticsSettings settings;
    // Captured by reference, so advancing clock moves the queue's time even though the settings
    // are copied. The clock is declared before the queue and so outlives it.
    settings.now = [&clock] { return clock; };
    auto queue = OpenQueue(settings);
    queue->Track("a", {}, kSession);
    clock += std::chrono::minutes(29);
    queue->Identify({{"current_level", "2"}}, kSession);
    // By now 59 minutes have passed since the first call. The session changes only because the
    // caller passes another one; the queue must not work it out from the time.
    clock += std::chrono::minutes(30);
    queue->Track("c", {}, kSession + 1);
    queue->Flush();
    const auto lines = CopyLines();
    ASSERT_EQ(lines.size(), 3u);
    auto session = [&](int i) { return nlohmann::json::parse(lines[i])["context"]["sessionId"].get<int64_t>(); };
    EXPECT_EQ(session(0), kSession);
    EXPECT_EQ(session(1), kSession);
    EXPECT_EQ(session(2), kSession + 1);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["timestamp"], "2024-10-04T00:59:00.000Z");
}

TEST_F(AnalyticsQueueTest, ACollectorThatIsDownOrFailingLosesNothing) {
    struct Case {
        const char* name;
        std::vector<int> answers;  // of the live collector before it takes the batch
        bool down;                 // the first start finds nothing listening
    };
    const std::vector<Case> cases = {{"down", {}, true}, {"500", {500}, false}, {"503 then 429", {503, 429}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework sets up once per test, not per case; without this, calls and the copy from
        // one case would count in the next.
        TearDown();
        SetUp();
        // Thirty calls fit into one batch, so each try sends or resends all of them together.
        const std::set<std::string> queued = QueueTracks(30);
        LoopbackCollector collector;
        collector.AnswerNext(c.answers);
        if (c.down) {
            EXPECT_EQ(SendAll(DownAddress()).back(), analytics::SendOutcome::Retry);
        }
        // One failing answer ends one SendAll, so there is a pass for each. With 503 then 429, two
        // passes end in Retry and the next one delivers.
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_EQ(SendAll(collector.Address()).back(), analytics::SendOutcome::Retry);
        }
        // The temporary queue closes at the end of the statement, before the sender opens the file
        // again.
        EXPECT_EQ(OpenQueue()->Waiting(), 30u);
        // A later start, the collector taking batches again.
        EXPECT_EQ(SendAll(collector.Address()), (std::vector{analytics::SendOutcome::Sent, analytics::SendOutcome::Empty}));
        EXPECT_EQ(Keys(collector.Accepted()), queued);
        EXPECT_EQ(OpenQueue()->Waiting(), 0u);
        // Retries resent the very same calls.
        for (const auto& batch : collector.Batches()) EXPECT_EQ(batch.body["batch"].size(), 30u);
    }
}

TEST_F(AnalyticsQueueTest, ARefusedBatchIsDroppedAloneWithOneLine) {
    const std::set<std::string> queued = QueueTracks(150);  // a batch of 100, then one of 50
    LoopbackCollector collector;
    // A 400 refuses the batch for good, unlike the 500, 503 and 429 above, which leave it queued
    // for another try.
    collector.AnswerNext({400});
    EXPECT_EQ(SendAll(collector.Address()), (std::vector{analytics::SendOutcome::Dropped, analytics::SendOutcome::Sent,
                                                         analytics::SendOutcome::Empty}));
    const auto batches = collector.Batches();
    // Batches lists the refused batch as well, while Accepted holds only calls from batches that
    // were taken: two batches, but 50 calls.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].body["batch"].size(), 100u);
    EXPECT_EQ(collector.Accepted().size(), 50u);
    // The newest 50 arrived.
    EXPECT_EQ(collector.Accepted().count(batches[1].body["batch"][49]["messageId"].get<std::string>()), 1u);
    EXPECT_EQ(std::count_if(log_.begin(), log_.end(), [](const std::string& l) { return l.find("HTTP 400") != std::string::npos; }), 1);
    EXPECT_EQ(OpenQueue()->Waiting(), 0u);
}

// Does not assume how many calls one trim removes, only that the survivors are the newest in an
// unbroken run and that the log accounts for the rest. If the smallest number to arrive were 80,
// then 40 calls must have arrived and 80 been logged as dropped.
TEST_F(AnalyticsQueueTest, TheQueueBoundHoldsAndTheOldestGoFirst) {
    AnalyticsSettings settings;
    settings.bound = 50;
    auto queue = OpenQueue(settings);
    for (int i = 0; i < 120; ++i) {
        queue->Track("tick", {{"n", std::to_string(i)}}, kSession);
        ASSERT_LE(queue->Waiting(), 50u);
    }
    queue.reset();
    LoopbackCollector collector;
    SendAll(collector.Address());
    std::set<int> arrived;
    for (const auto& [id, call] : collector.Accepted()) arrived.insert(std::stoi(call["properties"]["n"].get<std::string>()));
    ASSERT_FALSE(arrived.empty());
    EXPECT_EQ(*arrived.rbegin(), 119);
    // The numbers are distinct and end at 119, so a gap anywhere after the smallest would make the
    // count too low.
    EXPECT_EQ(arrived.size(), static_cast<std::size_t>(120 - *arrived.begin()));  // the newest, none missing
    std::size_t droppedInLog = 0;
    for (const auto& line : log_) {
        std::smatch m;
        if (std::regex_search(line, m, std::regex("dropped the (\\d+) oldest"))) {
            // Trimming may happen several times, each with its own line, so the counts are added
            // up.
            droppedInLog += std::stoul(m[1]);
        }
    }
    EXPECT_EQ(droppedInLog, 120 - arrived.size());
}

TEST_F(AnalyticsQueueTest, ACallTooLargeIsNotQueued) {
    auto queue = OpenQueue();
    queue->Track("big", {{"text", std::string(40 * 1024, 'x')}}, kSession);
    EXPECT_EQ(queue->Waiting(), 0u);
    // The oversized call must stay out of the copy as well, or the copy would list a call that was
    // never queued.
    EXPECT_TRUE(CopyLines().empty());
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("too large"), std::string::npos);
}

TEST_F(AnalyticsQueueTest, TheWorkerFlushesAtTwentyCallsAndTriesOnceMoreAtQuit) {
    LoopbackCollector collector;
    AnalyticsSettings settings;
    settings.collector = collector.Address();
    settings.delivery.flushInterval = std::chrono::hours(1);  // only the count and the quit send
    auto queue = OpenQueue(settings);
    ASSERT_TRUE(queue->Delivering());
    for (int i = 0; i < 20; ++i) queue->Track("tick", {}, kSession);
    // Delivery runs on the worker's thread, so the test has to wait before it goes on.
    ASSERT_TRUE(collector.WaitForAccepted(20));
    // Three calls stay below the count that triggers sending and the timer is an hour away, so
    // only Stop can deliver them, giving 20 + 3 = 23.
    for (int i = 0; i < 3; ++i) queue->Track("tock", {}, kSession);
    queue->Stop();
    EXPECT_EQ(collector.Accepted().size(), 23u);
    EXPECT_EQ(queue->Waiting(), 0u);
}

TEST_F(AnalyticsQueueTest, OfflineOrWithoutACollectorNothingIsSentAndTheQueueStays) {
    LoopbackCollector collector;
    for (const bool offline : {true, false}) {
        AnalyticsSettings settings;
        settings.offline = offline;
        // The first pass has an address but is offline; the second is online but has no address.
        // Either condition alone must prevent delivery.
        if (offline) settings.collector = collector.Address();
        auto queue = OpenQueue(settings);
        EXPECT_FALSE(queue->Delivering());
        // More than the twenty calls that would wake a delivering worker, so an empty collector is
        // not merely a matter of too few calls.
        for (int i = 0; i < 25; ++i) queue->Track("tick", {}, kSession);
        queue->Stop();
    }
    EXPECT_TRUE(collector.Batches().empty());
    // Both passes queue into the same file, so 25 + 25 calls wait.
    EXPECT_EQ(OpenQueue()->Waiting(), 50u);
}

TEST_F(AnalyticsQueueTest, TheCopyIsRotatedPastItsLimit) {
    AnalyticsSettings settings;
    settings.copyFileLimit = 4096;
    auto queue = OpenQueue(settings);
    for (int i = 0; i < 40; ++i) queue->Track("tick", {}, kSession);
    queue->Flush();
    EXPECT_LE(fs::file_size(dir_ / "analytics.jsonl"), 4096u);
    EXPECT_TRUE(fs::exists(dir_ / "analytics.jsonl.1"));
    // The rotated file keeps to the limit too, so rotation has to come before the line that would
    // cross it, not after.
    EXPECT_LE(fs::file_size(dir_ / "analytics.jsonl.1"), 4096u);
}

TEST(CollectorAddress, OnlyWebAddressesWithAHostAreTaken) {
    struct Case {
        const char* text;
        bool good;
    };
    const Case cases[] = {{"http://127.0.0.1:8080", true}, {"https://collect.example/", true}, {"ftp://x", false},
                          {"http://", false},               {"http:///path", false},           {"http://a b", false},
                          {"collect.example", false}};
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(analytics::IsCollectorAddress(c.text, problem), c.good) << c.text;
        // The problem text must be set exactly when the address is refused, so callers can show
        // it.
        EXPECT_EQ(problem.empty(), c.good) << c.text;
    }
    // An address with trailing slashes is accepted, so they are stripped, however many, before the
    // path is added.
    EXPECT_EQ(analytics::BatchUrl("http://h:1//"), "http://h:1/v1/batch");
}
