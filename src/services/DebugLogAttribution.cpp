/*
 * Remembers the application id and writes one debug line at the start, provided InitSDK ran before
 * StartSDK.
 */
#include "services/DebugLogAttribution.hpp"

#include "core/ZVDebug.hpp"

void DebugLogAttribution::InitSDK(const std::string&, const std::string& appId) {
    appId_ = appId;
    inited_ = true;
}

void DebugLogAttribution::StartSDK() {
    if (!inited_) return;
    ZVDebug::Log(std::string("Attribution: started (application id \"") + appId_ + "\", debug " +
                 (debug_ ? "on" : "off") + ")");
}
