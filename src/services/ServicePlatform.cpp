/*
 * Keeps one set of services per runtime and fills its gaps with desktop ones. The notification
 * service, sink and trace are left as they are, so their users must accept null.
 */
#include "services/ServicePlatform.hpp"

#include <chrono>
#include <typeindex>

#include "runtime/Runtime.hpp"
#include "services/DebugLogAttribution.hpp"
#include "services/DesktopMessaging.hpp"
#include "services/LocalDependencyCheck.hpp"

ServicePlatform& ServicePlatform::Of(rt::Runtime& runtime) {
    return runtime.typeStates().get<ServicePlatform>(typeid(ServicePlatform));
}

void ServicePlatform::CompleteWithDesktop() {
    // Only empty slots are filled, so repeated calls keep what the composition root or an earlier
    // call put there.
    if (!dependencyCheck) dependencyCheck = std::make_unique<LocalDependencyCheck>();
    if (!messaging) messaging = std::make_shared<DesktopMessaging>();
    if (!attribution) attribution = std::make_unique<DebugLogAttribution>();
    if (!nowMs) {
        nowMs = [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        };
    }
}
