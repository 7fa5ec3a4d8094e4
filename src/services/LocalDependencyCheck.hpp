#pragma once
// The desktop back end's dependency check. The events stay on this machine (and go on through
// the delivery queue), so nothing outside can be missing: the check answers "available" from a
// worker thread, the way phone platforms answer, so every run takes the same hand-over path (a
// build without threads answers on the calling thread).
#include <thread>

#include "services/AnalyticsDependencyCheck.hpp"

class LocalDependencyCheck : public AnalyticsDependencyCheck {
public:
    ~LocalDependencyCheck() override;
    void Start(Done done) override;

private:
    std::thread worker_;
};
