#pragma once
// The analytics back end: every accepted call becomes a self-contained JSON call (anonymous id,
// unique message id, the time it happened, the context) kept in a bounded queue in the
// preferences database, copied to analytics.jsonl, and, when a collector is configured and
// the game is not offline, sent in batches by a worker thread (see AnalyticsDelivery).
// Queuing costs the calling (main) thread no wait for the disk or the network: a writer thread
// commits the calls (see AnalyticsWriter).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "services/AnalyticsCopyFile.hpp"
#include "services/AnalyticsDelivery.hpp"
#include "services/AnalyticsSink.hpp"
#include "services/AnalyticsWriter.hpp"

namespace rt {
class AnalyticsTable;
class HttpTransport;
}  // namespace rt

// Who is sending, as each call's context tells the collector.
struct AnalyticsContext {
    std::string appName;
    std::string appVersion;
    std::string osName;
    std::string osVersion;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string locale;
    std::string timeZone;
};

struct AnalyticsSettings {
    std::optional<std::string> collector;  // none: nothing leaves the machine
    std::string writeKey;
    bool offline = false;  // keep queuing, send nothing
    std::size_t bound = 10000;
    std::uintmax_t copyFileLimit = 5 * 1024 * 1024;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds requestTimeout{15000};
    analytics::DeliverySettings delivery;
    // The clock of the calls' timestamps (the system clock unless a test sets one).
    std::function<std::chrono::system_clock::time_point()> now;
};

class AnalyticsQueue final : public AnalyticsSink {
public:
    using LogLine = std::function<void(std::string_view)>;
    // Opens the queue in the preferences file `prefsFile` (open already) and the copy in
    // `dataDir`/analytics.jsonl. `log` gets every line worth logging, on the main thread.
    // Null, with `error`, when the queue's tables cannot be opened.
    static std::unique_ptr<AnalyticsQueue> Open(const std::filesystem::path& prefsFile, const std::filesystem::path& dataDir,
                                                AnalyticsSettings settings, AnalyticsContext context,
                                                std::unique_ptr<rt::HttpTransport> transport, LogLine log,
                                                std::string& error);
    ~AnalyticsQueue() override;  // stops delivery after its last try

    void Track(const std::string& event, const std::vector<std::pair<std::string, std::string>>& properties,
               int64_t sessionId) override;
    void Identify(const std::vector<std::pair<std::string, std::string>>& traits, int64_t sessionId) override;

    // Ends delivery with its last try (bounded by the quit budget) once every call so far is
    // written; later calls are only queued.
    void Stop();
    // Returns once every call so far is committed to the table and copied.
    void Flush();
    // Passes the worker's notes to the log (main thread; calls do it too).
    void CollectNotes();

    const std::string& AnonymousId() const { return anonymousId_; }
    std::size_t Waiting() const;
    bool Delivering() const { return delivery_ != nullptr; }

private:
    AnalyticsQueue(std::unique_ptr<rt::AnalyticsTable> table, const std::filesystem::path& dataDir, AnalyticsSettings settings,
                   AnalyticsContext context, std::unique_ptr<rt::HttpTransport> transport, LogLine log);
    // Adds the common fields to a call and queues it.
    void Enqueue(nlohmann::ordered_json call, int64_t sessionId);

    std::unique_ptr<rt::AnalyticsTable> table_;
    AnalyticsSettings settings_;
    AnalyticsContext context_;
    std::unique_ptr<rt::HttpTransport> transport_;
    LogLine log_;
    AnalyticsCopyFile copy_;
    std::string anonymousId_;
    std::mt19937_64 random_;
    std::mutex deliveryMutex_;  // the writer tells delivery from its thread; Stop ends delivery
    std::unique_ptr<analytics::AnalyticsWriter> writer_;
    std::unique_ptr<analytics::AnalyticsDelivery> delivery_;
};
