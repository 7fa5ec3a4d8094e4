#pragma once
// The analytics back end's application object: takes the events and user properties the game
// reports, traces each ("analytics", "user_property") and hands it to the runtime's analytics
// sink. User properties set one after another travel together as one identify call, sent when
// asked (SendUserProperties) or, at the latest, before the next event.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "services/AnalyticsSession.hpp"

namespace rt {
class Runtime;
}

class AnalyticsApp {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    explicit AnalyticsApp(rt::Runtime& runtime) : runtime_(runtime) {}

    // An event with no parameter or one (an empty parameter name means none).
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SendUserProperties();
    void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) { session_.SetTimeout(timeout); }
    const AnalyticsSession& Session() const { return session_; }

private:
    void Touch();

    rt::Runtime& runtime_;
    AnalyticsSession session_;
    Pairs pendingTraits_;
};
