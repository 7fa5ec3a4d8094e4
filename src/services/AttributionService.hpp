#pragma once
// The attribution service: told which installation this is (developer key, application id)
// and started once.
#include <string>

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void InitSDK(const std::string& devKey, const std::string& appId) = 0;
    virtual void StartSDK() = 0;
};
