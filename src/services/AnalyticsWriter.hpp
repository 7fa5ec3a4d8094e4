#pragma once
// Writes queued analytics calls to the queue's table from a thread of its own, so a call costs
// the game's frame no wait for the disk: the main thread hands each call over and goes on; the
// writer commits everything handed over since its last commit in one transaction (one wait for
// the disk however many), then appends the calls to the readable copy and tells delivery. The
// table is never written ahead of what was handed over, and the copy never ahead of the table.
// A call is safe on disk once its commit is done, a few milliseconds after it was handed over;
// a quit or Flush waits for that.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/AnalyticsTable.hpp"

class AnalyticsCopyFile;

namespace analytics {

class AnalyticsWriter {
public:
    // `written` runs on the writer's thread after each commit (on the caller's, in a build without threads).
    AnalyticsWriter(rt::AnalyticsTable& table, AnalyticsCopyFile& copy, std::function<void()> written);
    ~AnalyticsWriter();  // writes what was handed over, then ends
    AnalyticsWriter(const AnalyticsWriter&) = delete;
    AnalyticsWriter& operator=(const AnalyticsWriter&) = delete;

    // Hands one call over, with how many of the oldest go before it (main thread; returns at once).
    void Add(std::string call, std::size_t dropOldest);
    // Returns once every call handed over so far is committed and copied.
    void Flush();
    // Calls in the table and handed over to it, counted once each.
    std::size_t Waiting() const;
    // The lines worth a log entry since the last time (main thread).
    std::vector<std::string> TakeNotes();

private:
    void Work();
    // Commits and copies everything handed over so far (the lock held on entry and on return).
    void WritePending(std::unique_lock<std::mutex>& lock);

    rt::AnalyticsTable& table_;
    AnalyticsCopyFile& copy_;
    std::function<void()> written_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<rt::AnalyticsTable::Addition> pending_;
    std::size_t writing_ = 0;  // calls taken by the writer and not committed yet
    std::size_t dropsPending_ = 0;  // old calls the handed-over calls remove, not yet taken
    std::size_t dropsWriting_ = 0;  // and those of the calls being written
    bool copying_ = false;  // a committed batch is being copied
    bool stopping_ = false;
    bool copyFailed_ = false;  // one line for a copy that cannot be written, not one per call
    std::vector<std::string> notes_;
    std::thread worker_;
};

}  // namespace analytics
