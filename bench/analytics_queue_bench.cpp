// The analytics queue's cost on the main thread (one call queued), the writer's wait until one
// call is on disk, and the worker's cost of one 20-call flush to a collector on 127.0.0.1.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "runtime/AnalyticsTable.hpp"
#include "runtime/CurlHttpTransport.hpp"
#include "runtime/Preferences.hpp"
#include "services/AnalyticsQueue.hpp"
#include "services/AnalyticsSender.hpp"

namespace {

struct Folder {
    std::filesystem::path path;
    std::ostringstream errors;
    std::unique_ptr<rt::Preferences> prefs;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "analytics_bench_XXXXXX").string();
        path = mkdtemp(pattern.data());
        prefs = rt::Preferences::Open(path, errors);
    }
    ~Folder() {
        prefs.reset();
        std::filesystem::remove_all(path);
    }
    std::unique_ptr<AnalyticsQueue> Queue() {
        std::string error;
        return AnalyticsQueue::Open(prefs->FilePath(), path, {}, {"Sticker Drop", "1.0", "Linux", "6", 1080, 1920, "en-US", "UTC"},
                                    rt::MakeCurlHttpTransport(), [](std::string_view) {}, error);
    }
};

void BM_EnqueueOneCall(benchmark::State& state) {
    Folder folder;
    auto queue = folder.Queue();
    for (auto _ : state) queue->Track("level_complete", {{"level", "12"}}, 1);
}
BENCHMARK(BM_EnqueueOneCall)->Unit(benchmark::kMicrosecond);

// One call until it is on disk: what the writer thread waits for, off the frame.
void BM_EnqueueOneCallUntilCommitted(benchmark::State& state) {
    Folder folder;
    auto queue = folder.Queue();
    for (auto _ : state) {
        queue->Track("level_complete", {{"level", "12"}}, 1);
        queue->Flush();
    }
}
BENCHMARK(BM_EnqueueOneCallUntilCommitted)->Unit(benchmark::kMicrosecond);

void BM_FlushTwentyCalls(benchmark::State& state) {
    httplib::Server server;
    server.Post("/v1/batch", [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    Folder folder;
    auto queue = folder.Queue();
    std::string error;
    auto table = rt::AnalyticsTable::Open(folder.prefs->FilePath(), error);
    auto transport = rt::MakeCurlHttpTransport();
    analytics::AnalyticsSender sender(*table, *transport, {"http://127.0.0.1:" + std::to_string(port), "key"}, [](std::string) {});
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 20; ++i) queue->Track("level_complete", {{"level", "12"}}, 1);
        queue->Flush();  // the writer's commit is not part of the flush
        state.ResumeTiming();
        sender.SendNext();
    }
    server.stop();
    thread.join();
}
BENCHMARK(BM_FlushTwentyCalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
