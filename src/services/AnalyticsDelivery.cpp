/*
 * Sends queued calls from a worker thread that sleeps until a batch is due, a retry time comes or
 * it is woken. One mutex guards the notes and the stop flags, and it is released during each send.
 * Stop sets a deadline, the worker makes its last sends within it and reports done_, and Stop then
 * joins the thread.
 */
#include "services/AnalyticsDelivery.hpp"

#include <fmt/format.h>

#include <random>
#include <utility>

#include "services/AnalyticsBatch.hpp"

namespace analytics {

// The worker starts inside the constructor, so worker_ must stay the last member declared: Work
// uses the others at once.
AnalyticsDelivery::AnalyticsDelivery(rt::AnalyticsTable& table, rt::HttpTransport& transport, SenderSettings sender,
                                     DeliverySettings settings)
    : table_(table),
      settings_(settings),
      sender_(table, transport, std::move(sender), [this](std::string note) { AddNote(std::move(note)); }),
      worker_([this] { Work(); }) {}

AnalyticsDelivery::~AnalyticsDelivery() { Stop(); }

void AnalyticsDelivery::Notify() {
    // Under the lock, so that a worker about to wait cannot miss it.
    const std::lock_guard lock(mutex_);
    wake_.notify_all();
}

void AnalyticsDelivery::Stop() {
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (!worker_.joinable()) return;
    std::unique_lock lock(mutex_);
    stopping_ = true;
    stopDeadline_ = Clock::now() + settings_.quitBudget;
    wake_.notify_all();
    // A request still running past the budget is given up.
    if (!wake_.wait_until(lock, stopDeadline_, [this] { return done_; })) abort_ = true;
    lock.unlock();
    worker_.join();
}

std::vector<std::string> AnalyticsDelivery::TakeNotes() {
    const std::lock_guard lock(mutex_);
    return std::exchange(notes_, {});
}

void AnalyticsDelivery::AddNote(std::string note) {
    const std::lock_guard lock(mutex_);
    notes_.push_back(std::move(note));
}

void AnalyticsDelivery::Work() {
    // Jitter only spreads retries out; it needs no seed of its own run to run.
    std::mt19937_64 random{std::random_device{}()};
    int failures = 0;
    Clock::time_point lastFlush = Clock::now();
    Clock::time_point retryAt{};
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const Clock::time_point now = Clock::now();
        const std::size_t waiting = table_.Count();
        bool due = waiting > 0 && (waiting >= settings_.flushCount || now - lastFlush >= settings_.flushInterval);
        // After a failure only the retry time counts, so even a full queue does not cut the wait
        // short.
        if (failures > 0) due = waiting > 0 && now >= retryAt;
        if (!due) {
            const Clock::time_point until = failures > 0 ? retryAt : lastFlush + settings_.flushInterval;
            // With nothing queued there is no time to wait for, so only a wake-up ends this sleep;
            // the loop then checks everything afresh.
            if (waiting == 0) wake_.wait(lock);
            else wake_.wait_until(lock, until);
            continue;
        }
        // The sender's notes come back through AddNote, which takes this same mutex, so holding it
        // here would deadlock. It would also block Notify on the main thread for the whole
        // request.
        lock.unlock();
        const SendOutcome outcome = sender_.SendNext(&abort_);
        lock.lock();
        lastFlush = Clock::now();
        if (outcome == SendOutcome::Retry) {
            // Only the first failure in a row is noted. The note is pushed directly because the
            // lock is already held.
            if (failures == 0)
                notes_.push_back(fmt::format("Analytics: the collector did not take a batch ({}); the calls stay queued "
                                             "and are tried again later",
                                             sender_.LastProblem()));
            ++failures;
            retryAt = lastFlush + RetryDelay(failures, settings_.firstRetry, settings_.longestRetry, random);
        } else {
            failures = 0;
        }
    }
    const Clock::time_point deadline = stopDeadline_;
    lock.unlock();
    LastTry(deadline);
    lock.lock();
    done_ = true;
    wake_.notify_all();
}

// Sends batch after batch, each with only the time left, and ignores any retry wait still running.
// A Retry ends it, leaving no second attempt.
void AnalyticsDelivery::LastTry(Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        const SendOutcome outcome = sender_.SendNext(&abort_, left);
        if (outcome == SendOutcome::Empty || outcome == SendOutcome::Retry) return;
    }
}

}  // namespace analytics
