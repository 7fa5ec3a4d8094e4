/*
 * Swaps the posted tasks out under the lock and runs them after releasing it, so a task can itself
 * post without a deadlock.
 */
#include "runtime/MainThreadQueue.hpp"

namespace rt {

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> guard(lock_);
    posted_.push_back(std::move(task));
}

void MainThreadQueue::runPosted() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (posted_.empty()) return;
        running_.swap(posted_);
    }
    for (std::function<void()>& task : running_) task();
    running_.clear();
}

}  // namespace rt
