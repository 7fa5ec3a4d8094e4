#pragma once
// The desktop's attribution service: installs are not attributed on a desktop, so the start is
// only written to the debug log, without the developer key.
#include "services/AttributionService.hpp"

class DebugLogAttribution : public AttributionService {
public:
    void SetIsDebug(bool debug) override { debug_ = debug; }
    void InitSDK(const std::string& devKey, const std::string& appId) override;
    void StartSDK() override;

private:
    bool debug_ = false;
    bool inited_ = false;
    std::string appId_;
};
