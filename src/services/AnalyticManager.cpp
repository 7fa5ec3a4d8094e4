#include "services/AnalyticManager.hpp"

void AnalyticManager::LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& value) {
    events_.push_back({eventName, parameterName, value});
}
