#pragma once
// Owns every running sequence in a flat slot table and resumes them at the frame's fixed points.
#include <cstdint>
#include <vector>

#include "runtime/Sequence.hpp"

namespace rt {

struct Time;

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time) : time_(time) { slots_.reserve(256); }
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence at once until its first wait, then keeps it until it ends.
    SequenceHandle start(Sequence sequence, Component* runner);
    void stop(SequenceHandle handle);
    void stopAll(const Component* runner);
    bool isRunning(SequenceHandle handle) const;
    int countRunning(const Component* runner) const;

    // Frame phases.
    void resumePhysicsStep();
    void resumeFrame();   // timed waits, next-frame waits and ends of awaited sequences
    void resumeEndOfFrame();

    // Used by the awaitables.
    void beginWait(Sequence::promise_type& p, WaitKind kind, double amount);
    void beginAwait(Sequence::promise_type& waiter, SequenceHandle target);
    // Adopts a nested sequence for `parent`; returns false when it already finished.
    bool startNested(Sequence::Handle child, Sequence::Handle parent);

private:
    struct Slot {
        Sequence::Handle handle;
        Component* runner = nullptr;
        uint32_t generation = 0;
        SequenceHandle nested;          // the nested step this one awaits; destroyed with it
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
        std::vector<SequenceHandle> waiters;  // sequences waiting for this one to end
    };
    struct Waiting {
        uint32_t slot;
        uint32_t generation;
    };

    uint32_t allocate(Sequence::Handle h, Component* runner);
    void run(uint32_t slot);
    void finish(uint32_t slot);
    void destroySlot(uint32_t slot);
    void wakeWaiters(Slot& ended);
    std::vector<Waiting>& listFor(WaitKind kind);
    bool due(const Sequence::promise_type& p, WaitKind phase) const;
    void resumePhase(WaitKind phase);
    void drainWakes();

    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    // Sequences by what they wait for; each phase walks only its own list.
    std::vector<Waiting> timed_;
    std::vector<Waiting> nextFrame_;
    std::vector<Waiting> endOfFrame_;
    std::vector<Waiting> physicsStep_;
    std::vector<Waiting> scratch_;
    std::vector<uint32_t> wakes_;   // waiters whose awaited sequence ended, resumed in order
    int depth_ = 0;                 // nesting of run(); only the outermost drains wakes_
    uint64_t tick_ = 1;
};

}  // namespace rt
