#pragma once
// The only door to the analytics service. Every call is dropped (not kept, not replayed) until
// the service start-up has finished (GameServices::AnalyticsInited); from then on events and
// user properties go to the analytics back end. Whole numbers are passed as plain decimal text.
#include <string>
#include <string_view>

#include "core/Singleton.hpp"

class AnalyticManager : public Singleton<AnalyticManager> {
public:
    static constexpr std::string_view ServiceName = "Analytics";

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    static void SetAnalyticsUserProperty(const std::string& name, const std::string& property);
};
