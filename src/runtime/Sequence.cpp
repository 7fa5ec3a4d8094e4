/*
 * Connects co_await to the scheduler: each awaiter reads the scheduler from the suspending
 * sequence's promise and files the wait there. The bool results decide whether the sequence really
 * suspends.
 */
#include "runtime/Sequence.hpp"

#include <cstdio>

#include "runtime/SequenceScheduler.hpp"

namespace rt {

void Sequence::promise_type::unhandled_exception() {
    // A failing sequence ends; the game goes on.
    try {
        // Rethrown only to learn its type. As nothing escapes, the coroutine still reaches its
        // final suspend and run() removes it like one that finished.
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sequence stopped by an error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "sequence stopped by an unknown error\n");
    }
}

bool Sequence::NestedAwaiter::await_suspend(Handle parent) {
    return parent.promise().scheduler->startNested(child, parent);
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const { h.promise().scheduler->beginWait(h.promise(), kind, amount); }

bool HandleAwaiter::await_suspend(Sequence::Handle h) {
    SequenceScheduler* scheduler = h.promise().scheduler;
    if (!scheduler->isRunning(target)) return false;
    scheduler->beginAwait(h.promise(), target);
    return true;
}

}  // namespace rt
