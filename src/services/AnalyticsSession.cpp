/*
 * Measures each gap from the previous call, so steady activity keeps one session open.
 */
#include "services/AnalyticsSession.hpp"

int64_t AnalyticsSession::Touch(int64_t nowMs) {
    // A gap of exactly the time-out still continues the session.
    const bool timedOut = timeout_.count() > 0 && nowMs - lastMs_ > timeout_.count();
    if (id_ == 0 || timedOut) id_ = nowMs;
    lastMs_ = nowMs;
    return id_;
}
