#pragma once
// Work handed to the main thread by other threads: any thread may post, the frame runs what was
// posted at its start, in posting order. A task posted while the queue runs waits for the next
// frame.
#include <functional>
#include <mutex>
#include <vector>

namespace rt {

class MainThreadQueue {
public:
    void post(std::function<void()> task);
    // On the main thread: runs every task posted so far.
    void runPosted();

private:
    std::mutex lock_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;  // reused, so a frame with work allocates nothing new
};

}  // namespace rt
