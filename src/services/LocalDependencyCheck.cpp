/*
 * Answers a dependency check with "available", normally from a worker thread that is joined before
 * the object goes.
 */
#include "services/LocalDependencyCheck.hpp"

#include "runtime/SceneLoadOperation.hpp"

LocalDependencyCheck::~LocalDependencyCheck() {
    if (worker_.joinable()) worker_.join();
}

void LocalDependencyCheck::Start(Done done) {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier worker is
    // joined first.
    if (worker_.joinable()) worker_.join();
    if (!rt::WorkerThreadsAvailable()) {
        done(DependencyStatus::Available);  // a build without threads answers at once
        return;
    }
    worker_ = std::thread([done = std::move(done)] { done(DependencyStatus::Available); });
}
