/*
 * Passes events and user properties on to the application object owned by the game services. An
 * event without a parameter travels as one with an empty parameter name.
 */
#include "services/AnalyticManager.hpp"

#include "core/ZVDebug.hpp"
#include "services/AnalyticsApp.hpp"
#include "services/GameServices.hpp"

void AnalyticManager::LogEvent(const std::string& eventName) { LogEvent(eventName, "", ""); }

void AnalyticManager::LogEvent(const std::string& eventName, const std::string& paramName,
                               const std::string& paramValue) {
    // Tested before the log line, so a dropped event leaves no trace in the log either.
    if (!GameServices::AnalyticsInited()) return;
    ZVDebug::Log(std::string(ServiceName) + ":" + eventName, ZVColor::yellow);
    GameServices::Instance()->AnalyticsAppObject()->LogEvent(eventName, paramName, paramValue);
}

void AnalyticManager::SetAnalyticsUserProperty(const std::string& name, const std::string& property) {
    if (!GameServices::AnalyticsInited()) return;
    GameServices::Instance()->AnalyticsAppObject()->SetUserProperty(name, property);
}
