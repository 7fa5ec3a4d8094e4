#pragma once
// The worker thread that sends queued calls: a flush when 20 calls wait or every 10 s, tries
// again after a growing, jittered wait while the collector is unreachable or busy, and one last
// try bounded by the quit budget when stopped. It touches only the queue's table and the
// transport; its notes wait for the main thread to collect them.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/AnalyticsSender.hpp"

namespace analytics {

struct DeliverySettings {
    std::size_t flushCount = 20;
    std::chrono::milliseconds flushInterval{10000};
    std::chrono::milliseconds quitBudget{1000};
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds longestRetry{5 * 60 * 1000};
};

class AnalyticsDelivery {
public:
    AnalyticsDelivery(rt::AnalyticsTable& table, rt::HttpTransport& transport, SenderSettings sender,
                      DeliverySettings settings);
    ~AnalyticsDelivery();  // stops as Stop does
    AnalyticsDelivery(const AnalyticsDelivery&) = delete;
    AnalyticsDelivery& operator=(const AnalyticsDelivery&) = delete;

    // A call was queued (main thread).
    void Notify();
    // The last try, then the worker ends; returns within about the quit budget.
    void Stop();
    // The lines worth a log entry since the last time (main thread).
    std::vector<std::string> TakeNotes();

private:
    using Clock = std::chrono::steady_clock;
    void Work();
    void LastTry(Clock::time_point deadline);
    void AddNote(std::string note);

    rt::AnalyticsTable& table_;
    DeliverySettings settings_;
    AnalyticsSender sender_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool done_ = false;
    Clock::time_point stopDeadline_;
    std::atomic<bool> abort_{false};
    std::vector<std::string> notes_;
    std::thread worker_;
};

}  // namespace analytics
