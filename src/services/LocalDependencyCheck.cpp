#include "services/LocalDependencyCheck.hpp"

LocalDependencyCheck::~LocalDependencyCheck() {
    if (worker_.joinable()) worker_.join();
}

void LocalDependencyCheck::Start(Done done) {
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([done = std::move(done)] { done(DependencyStatus::Available); });
}
