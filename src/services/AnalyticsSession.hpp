#pragma once
// Sessions of the analytics service: calls belong to one session until more than the time-out
// passes between two of them; the next call then opens a new session. A session's id is the
// wall-clock time of its first call, in milliseconds since 1970. With no time-out set, the
// whole run is one session.
#include <chrono>
#include <cstdint>

class AnalyticsSession {
public:
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const { return timeout_; }
    // A call made at `nowMs`: returns the id of the session it belongs to.
    int64_t Touch(int64_t nowMs);
    // The current session's id; 0 before the first call.
    int64_t Id() const { return id_; }

private:
    std::chrono::milliseconds timeout_{0};
    int64_t id_ = 0;
    int64_t lastMs_ = 0;
};
