#pragma once
// The optimised build's tests start every benchmark once to show that it still starts; they set
// GAME_BENCH_QUICK=1, and the benchmark then runs a few frames or iterations instead of enough
// for figures. A plain run measures as always.
#include <cstdlib>
#include <cstring>

inline bool QuickRun() {
    const char* quick = std::getenv("GAME_BENCH_QUICK");
    return quick != nullptr && std::strcmp(quick, "1") == 0;
}
