#pragma once
// Shared wait objects for timed sequences: waits of the same duration (to two decimals) reuse
// one object instead of making a new one on every wait.
#include <unordered_map>

#include "runtime/Sequence.hpp"

class Yielders {
public:
    // The wait of `seconds` rounded to two decimals (half to even): 0.301 and 0.3 share one.
    static const rt::WaitAwaiter& Get(float seconds);
    static const rt::WaitAwaiter& EndOffFrame();
    // The key a duration is cached under.
    static float RoundKey(float seconds);

private:
    struct Cache {
        std::unordered_map<float, rt::WaitAwaiter> timeInterval;
        rt::WaitAwaiter endOfFrame = rt::endOfFrame();
        Cache() { timeInterval.reserve(32); }
    };
    static Cache& cache();
};
