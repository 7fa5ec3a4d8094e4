#pragma once
// The analytics back end's check that what it needs is present. The answer comes later, on
// whatever thread the check finishes on.
#include <functional>
#include <string_view>

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };

std::string_view DependencyStatusName(DependencyStatus status);

class AnalyticsDependencyCheck {
public:
    using Done = std::function<void(DependencyStatus)>;
    virtual ~AnalyticsDependencyCheck() = default;
    // Starts the check and returns at once; `done` runs exactly once, possibly on another thread.
    // A check still under way when it is destroyed finishes (and answers) first.
    virtual void Start(Done done) = 0;
};
