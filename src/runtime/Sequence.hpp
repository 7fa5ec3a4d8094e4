#pragma once
// Timed sequences: C++20 coroutines that wait game time, real time, frames or physics steps
// and resume on a later frame. A sequence is written as the timeline it implements:
//     co_await rt::seconds(2.0f);  ... next step ...
// Sequences run on a component (their runner); deactivating or destroying the runner's object
// stops them. The frame loop resumes them from a flat table, so chains of sequences that await
// one another never deepen the call stack.
#include <cstdint>
#include <exception>
#include <utility>

#include "runtime/Coroutine.hpp"

namespace rt {

class SequenceScheduler;
class Component;

enum class WaitKind : uint8_t { Ready, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Sequence, Forever };

// Identifies a running sequence; stale once the sequence ends or is stopped.
struct SequenceHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return slot != UINT32_MAX; }
    bool operator==(const SequenceHandle&) const = default;
};

class Sequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        uint32_t slot = UINT32_MAX;
        WaitKind wait = WaitKind::Ready;
        double wakeAt = 0.0;       // clock value for timed waits
        uint64_t issuedTick = 0;   // a wait is only satisfied by a later scheduler phase
        uint64_t readyFrame = 0;   // for NextFrame
        SequenceHandle awaited;    // for Sequence waits

        Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    // Hands the coroutine frame over to a scheduler.
    Handle release() { return std::exchange(handle_, {}); }
    bool empty() const { return !handle_; }

    // Awaiting an unstarted sequence runs it as a nested step of the awaiting one, on the same runner.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{release()}; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// --- awaitables ---

struct WaitAwaiter {
    WaitKind kind;
    double amount = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;  // const: the shared waits of Yielders are awaited in place
    void await_resume() const noexcept {}
};

// Waits `s` seconds of game time (stops while the time scale is 0).
inline WaitAwaiter seconds(double s) { return {WaitKind::ScaledSeconds, s}; }
// Waits `s` seconds of real time, whatever the time scale.
inline WaitAwaiter realSeconds(double s) { return {WaitKind::RealSeconds, s}; }
// Resumes after the updates of the next frame.
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame}; }
// Resumes at the end of the current frame, after drawing.
inline WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame}; }
// Resumes at the next physics step, before the simulation advances.
inline WaitAwaiter nextPhysicsStep() { return {WaitKind::PhysicsStep}; }

// Waits until a started sequence has ended or was stopped.
struct HandleAwaiter {
    SequenceHandle target;
    bool await_ready() const noexcept { return !target.valid(); }
    bool await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
inline HandleAwaiter waitFor(SequenceHandle h) { return {h}; }

}  // namespace rt
