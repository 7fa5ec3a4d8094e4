#pragma once
// What the analytics service hands on, recorded in order, and a dependency check whose answer
// comes from another thread before Start returns (so a test knows the frame it lands in: the
// next one).
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/Runtime.hpp"
#include "services/AnalyticsDependencyCheck.hpp"
#include "services/AnalyticsSink.hpp"
#include "services/ServicePlatform.hpp"

class ThreadedCheck : public AnalyticsDependencyCheck {
public:
    explicit ThreadedCheck(DependencyStatus status) : status_(status) {}
    void Start(Done done) override {
        std::thread([this, &done] { done(status_); }).join();
    }

private:
    DependencyStatus status_;
};

struct RecordedEvent {
    std::string name;
    std::string parameter;  // empty: the event has none
    std::string value;
};

class AnalyticsRecorder : public AnalyticsSink {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    void Track(const std::string& event, const Pairs& properties, int64_t sessionId) override {
        sessions_.push_back(sessionId);
        events_.push_back({event, properties.empty() ? "" : properties[0].first,
                           properties.empty() ? "" : properties[0].second});
        calls_.push_back(Describe(events_.back()));
        trackProperties_.push_back(properties);
    }
    void Identify(const Pairs& traits, int64_t sessionId) override {
        sessions_.push_back(sessionId);
        std::string text = "identify";
        for (const auto& [name, value] : traits) text += " " + name + "=" + value;
        calls_.push_back(text);
    }

    // Makes this the runtime's sink, with a dependency check answering `status`. The start-up
    // then finishes in the second frame after the start scene is built (the services start in
    // the first; the answer is taken in the next).
    void Install(rt::Runtime& runtime, DependencyStatus status = DependencyStatus::Available) {
        ServicePlatform& platform = ServicePlatform::Of(runtime);
        platform.sink = this;
        platform.dependencyCheck = std::make_unique<ThreadedCheck>(status);
    }

    const std::vector<RecordedEvent>& Events() const { return events_; }
    // The session id each call came with, in order.
    const std::vector<int64_t>& Sessions() const { return sessions_; }
    // Every call in order: "name param=value", "name" or "identify a=1 b=2".
    const std::vector<std::string>& Calls() const { return calls_; }
    // The property lists the events came with (each has none or one).
    const std::vector<Pairs>& TrackProperties() const { return trackProperties_; }

    static std::string Describe(const RecordedEvent& e) {
        return e.parameter.empty() ? e.name : e.name + " " + e.parameter + "=" + e.value;
    }

private:
    std::vector<RecordedEvent> events_;
    std::vector<std::string> calls_;
    std::vector<int64_t> sessions_;
    std::vector<Pairs> trackProperties_;
};
