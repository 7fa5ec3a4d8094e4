#pragma once
// The outside services the game's service start-up talks to, one set per runtime. The
// composition root (or a test) fills in what it has before the start-up runs; what is left
// unset gets the desktop's own: a local dependency check, messaging that delivers nothing and
// an attribution start written to the debug log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/AnalyticsDependencyCheck.hpp"
#include "services/AttributionService.hpp"
#include "services/MessagingService.hpp"

class AnalyticsSink;
class LocalNotificationService;
class MatchTrace;

namespace rt {
class Runtime;
}

struct ServicePlatform {
    std::unique_ptr<AnalyticsDependencyCheck> dependencyCheck;
    std::shared_ptr<MessagingService> messaging;
    std::unique_ptr<AttributionService> attribution;
    // The attribution service's developer key (a setting); written nowhere, shown nowhere.
    std::string attributionKey;
    // Where accepted analytics calls go on; none: they end at the trace.
    AnalyticsSink* sink = nullptr;
    // Where notifications are scheduled; none: nothing is (runs without saved data of their own).
    LocalNotificationService* notifications = nullptr;
    // Where the notification part traces what it schedules and cancels (--trace); none: nowhere.
    MatchTrace* trace = nullptr;
    // Wall-clock time in milliseconds since 1970 (sessions, the day of the last login, fire times).
    std::function<int64_t()> nowMs;

    static ServicePlatform& Of(rt::Runtime& runtime);
    // Fills what is unset with the desktop's own services.
    void CompleteWithDesktop();
};

// The environment variable that holds the attribution developer key.
inline constexpr const char* kAttributionKeyVariable = "STICKER_DROP_ATTRIBUTION_KEY";
