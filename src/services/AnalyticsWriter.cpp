/*
 * Moves calls from the game's thread into the table in batches, with one mutex guarding the lists
 * and counters. Add appends to pending_; Work wakes and WritePending takes the whole list, commits
 * it unlocked and then copies it. Flush waits until nothing is pending, being written or being
 * copied.
 */
#include "services/AnalyticsWriter.hpp"

#include <optional>
#include <utility>

#include "runtime/SceneLoadOperation.hpp"
#include "services/AnalyticsCopyFile.hpp"

namespace analytics {

AnalyticsWriter::AnalyticsWriter(rt::AnalyticsTable& table, AnalyticsCopyFile& copy, std::function<void()> written)
    : table_(table), copy_(copy), written_(std::move(written)) {
    // Without worker threads (the browser build) each call is written as it is handed over.
    if (rt::WorkerThreadsAvailable()) worker_ = std::thread([this] { Work(); });
}

// Work leaves its loop only when pending_ is empty, so the join also waits for the last commit.
AnalyticsWriter::~AnalyticsWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    if (worker_.joinable()) worker_.join();
}

void AnalyticsWriter::Add(std::string call, std::size_t dropOldest) {
    std::unique_lock lock(mutex_);
    pending_.push_back({std::move(call), dropOldest});
    dropsPending_ += dropOldest;
    // With no worker to wake, the caller does the commit and the copy itself.
    if (!worker_.joinable()) return WritePending(lock);
    wake_.notify_all();
}

void AnalyticsWriter::Flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_.empty() && writing_ == 0 && !copying_; });
}

// Gives the count as it will be after the commit: 100 rows in the table and 2 pending calls that
// drop 10 make 92.
std::size_t AnalyticsWriter::Waiting() const {
    const std::lock_guard lock(mutex_);
    // A drop handed over takes rows the table still counts.
    return table_.Count() + pending_.size() + writing_ - dropsPending_ - dropsWriting_;
}

std::vector<std::string> AnalyticsWriter::TakeNotes() {
    const std::lock_guard lock(mutex_);
    return std::exchange(notes_, {});
}

void AnalyticsWriter::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, and everything is written
        WritePending(lock);
    }
}

void AnalyticsWriter::WritePending(std::unique_lock<std::mutex>& lock) {
    // Taking the list whole lets Add go on during the commit; what arrives meanwhile forms the
    // next batch.
    std::vector<rt::AnalyticsTable::Addition> batch = std::exchange(pending_, {});
    writing_ = batch.size();
    dropsWriting_ = std::exchange(dropsPending_, 0);
    lock.unlock();
    std::string error;
    const std::optional<std::size_t> dropped = table_.AddAll(batch, error);
    lock.lock();
    // The table's count and this writer's take the batch over together (see Waiting), before
    // delivery hears of it.
    if (dropped) table_.CountAdded(batch.size(), *dropped);
    else notes_.push_back(error);
    writing_ = 0;
    dropsWriting_ = 0;
    copying_ = dropped.has_value();
    lock.unlock();
    if (dropped) {
        std::vector<std::string> notes;
        for (const rt::AnalyticsTable::Addition& addition : batch) {
            if (copy_.Append(addition.call, error)) {
                copyFailed_ = false;
            } else if (!copyFailed_) {
                copyFailed_ = true;
                notes.push_back("Analytics copy: " + error);
            }
        }
        // Runs with the mutex released, so the callback can take its own lock without holding this
        // one.
        if (written_) written_();
        lock.lock();
        notes_.insert(notes_.end(), notes.begin(), notes.end());
        copying_ = false;
    } else {
        lock.lock();
    }
    done_.notify_all();
}

}  // namespace analytics
