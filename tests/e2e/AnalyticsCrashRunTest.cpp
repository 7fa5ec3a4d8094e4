// The game killed outright while its collector is down loses no analytics: started again with a
// collector up, it delivers every call it had queued, and every call of the new run, once per
// messageId.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "TempFolder.hpp"
#include "runtime/AnalyticsTable.hpp"
#include "runtime/Preferences.hpp"
#include "services/LoopbackCollector.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> MessageIdsOfLines(const fs::path& file, std::size_t from = 0) {
    std::vector<std::string> ids;
    std::ifstream in(file);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line); ++n)
        if (n >= from) ids.push_back(nlohmann::json::parse(line)["messageId"].get<std::string>());
    return ids;
}

// An address where nothing listens: a collector that is down.
std::string DownCollectorAddress() {
    LoopbackCollector gone;
    return gone.Address();
}

TEST(AnalyticsCrashRun, AKilledGameDeliversEveryQueuedCallOnceAfterARestartWithTheCollectorUp) {
    const fs::path root = MakeTempFolder("crash_analytics");
    const fs::path data = root / "data";
    const fs::path copy = data / "analytics.jsonl";

    // First run: screen autoplay with a collector that is down, killed once a few calls are queued.
    const pid_t pid = StartGameProcess({"--headless", "--autoplay", "--seed", "1", "--data-dir", data.string(),
                                        "--analytics-url", DownCollectorAddress()},
                                       root);
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (MessageIdsOfLines(copy).size() < 4 && std::chrono::steady_clock::now() < deadline) ::usleep(5000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> firstRun = MessageIdsOfLines(copy);
    ASSERT_GE(firstRun.size(), 4u) << ReadFile(root / "stderr.txt");

    // What the queue kept through the kill: every call the copy shows, and nothing sent.
    std::set<std::string> queued;
    {
        std::string error;
        auto table = rt::AnalyticsTable::Open(rt::Preferences::FileIn(data), error);
        ASSERT_TRUE(table) << error;
        const auto rows = table->Oldest(100000, error);
        ASSERT_TRUE(rows) << error;
        for (const auto& row : *rows) queued.insert(nlohmann::json::parse(row.call)["messageId"].get<std::string>());
    }
    for (const std::string& id : firstRun) EXPECT_TRUE(queued.count(id)) << id;

    // Second run with the collector up: a short idle run that quits normally.
    LoopbackCollector collector;
    const RunResult second = RunGameProcess(
        {"--headless", "--frames", "120", "--data-dir", data.string(), "--analytics-url", collector.Address()}, root);
    ASSERT_EQ(second.status, 0) << second.err;
    std::set<std::string> expected = queued;
    for (const std::string& id : MessageIdsOfLines(copy, firstRun.size())) expected.insert(id);
    ASSERT_TRUE(collector.WaitForAccepted(expected.size()));
    std::set<std::string> accepted;
    for (const auto& [id, call] : collector.Accepted()) accepted.insert(id);
    EXPECT_EQ(accepted, expected);
    // Nothing is left to send.
    std::string error;
    auto table = rt::AnalyticsTable::Open(rt::Preferences::FileIn(data), error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->Count(), 0u);
    fs::remove_all(root);
}

}  // namespace
