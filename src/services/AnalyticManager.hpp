#pragma once
// The only door to the analytics service. Every event is kept, in order, with its one
// parameter; the service connection reads them from here.
#include <string>
#include <vector>

#include "core/Singleton.hpp"

struct AnalyticEvent {
    std::string name;
    std::string parameter;
    std::string value;
};

class AnalyticManager : public Singleton<AnalyticManager> {
public:
    void LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& value);
    const std::vector<AnalyticEvent>& Events() const { return events_; }

private:
    std::vector<AnalyticEvent> events_;
};
