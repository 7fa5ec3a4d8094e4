/*
 * Gathers user properties and sends them ahead of the next event, so the sink learns of them
 * before that event. Both paths touch the session before reading its id. Tracing works without a
 * sink.
 */
#include "services/AnalyticsApp.hpp"

#include "core/GameManager.hpp"
#include "core/MatchTrace.hpp"
#include "services/AnalyticsSink.hpp"
#include "services/ServicePlatform.hpp"

void AnalyticsApp::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    SendUserProperties();
    Touch();
    if (GameManager* gm = GameManager::Existing())
        gm->TraceEvent("analytics", {{"name", name}, {"param", parameter}, {"value", value}});
    if (AnalyticsSink* sink = ServicePlatform::Of(runtime_).sink) {
        Pairs properties;
        if (!parameter.empty()) properties.emplace_back(parameter, value);
        sink->Track(name, properties, session_.Id());
    }
}

void AnalyticsApp::SetUserProperty(const std::string& name, const std::string& value) {
    if (GameManager* gm = GameManager::Existing()) gm->TraceEvent("user_property", {{"name", name}, {"value", value}});
    // A property set twice before sending keeps its place and only the later value: "1" then "2"
    // goes out once, as "2".
    for (auto& trait : pendingTraits_) {
        if (trait.first != name) continue;
        trait.second = value;
        return;
    }
    pendingTraits_.emplace_back(name, value);
}

void AnalyticsApp::SendUserProperties() {
    if (pendingTraits_.empty()) return;
    Touch();
    Pairs traits;
    // The swap empties the pending list whether or not a sink exists, so without one these
    // properties are dropped.
    traits.swap(pendingTraits_);
    if (AnalyticsSink* sink = ServicePlatform::Of(runtime_).sink) sink->Identify(traits, session_.Id());
}

void AnalyticsApp::Touch() {
    const ServicePlatform& platform = ServicePlatform::Of(runtime_);
    if (platform.nowMs) session_.Touch(platform.nowMs());
}
