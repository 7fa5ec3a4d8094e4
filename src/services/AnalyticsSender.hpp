#pragma once
// Sends the oldest queued calls to the collector as one batch and settles them by the answer:
// a 2xx removes them; a network error, 429 or 5xx keeps them for a later try; any other 4xx
// drops them with one note. Runs on the delivery worker (tests call it directly).
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/AnalyticsTable.hpp"
#include "runtime/HttpTransport.hpp"

namespace analytics {

enum class SendOutcome {
    Empty,    // nothing was waiting
    Sent,     // the collector took the batch
    Dropped,  // the collector refused the batch for good
    Retry,    // no answer, or one that asks to come back later; the calls stay queued
};

struct SenderSettings {
    std::string collector;  // the collector's base address; calls go to <collector>/v1/batch
    std::string writeKey;   // sent as the basic-auth user name
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds requestTimeout{15000};
};

class AnalyticsSender {
public:
    using Note = std::function<void(std::string)>;
    // `note` receives the lines worth a log entry (on the calling thread); never the key.
    AnalyticsSender(rt::AnalyticsTable& table, rt::HttpTransport& transport, SenderSettings settings, Note note);

    // `timeout`, when shorter than the request time-out, bounds this request (the last try at quit).
    SendOutcome SendNext(const std::atomic<bool>* abort = nullptr,
                         std::chrono::milliseconds timeout = std::chrono::milliseconds::max());
    // Why the last Retry came.
    const std::string& LastProblem() const { return lastProblem_; }

private:
    rt::AnalyticsTable& table_;
    rt::HttpTransport& transport_;
    SenderSettings settings_;
    std::string url_;
    std::string authorization_;
    Note note_;
    std::string lastProblem_;
};

// The address batches go to: the collector with any trailing slashes cut, then "/v1/batch".
std::string BatchUrl(std::string_view collector);
// True for an http:// or https:// address with a host and no spaces or control characters;
// otherwise `problem` says what is wrong.
bool IsCollectorAddress(std::string_view text, std::string& problem);

}  // namespace analytics
