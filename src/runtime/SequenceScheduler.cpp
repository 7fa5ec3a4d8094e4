/*
 * Keeps every started sequence in a table of reusable slots and resumes it when its wait is over.
 * Waits go into per-kind lists that the frame's resume calls work through, while a sequence
 * awaiting another is listed with its target and queued in wakes_ when that ends. depth_ counts
 * the runs under way, and the queue is drained only when it is back at zero. A running sequence is
 * never destroyed on the spot: it is marked, and run() removes it once it suspends.
 */
#include "runtime/SequenceScheduler.hpp"

#include "runtime/Time.hpp"

namespace rt {

namespace {
// Frame times are floats: a wait spanning many frames must not miss its frame by their rounding.
constexpr double kWakeClockTolerance = 1e-5;
}  // namespace

SequenceScheduler::~SequenceScheduler() {
    for (auto& s : slots_)
        if (s.alive) s.handle.destroy();
}

// The promise must know its scheduler and slot before the first resume, because the awaiters find
// the table through it.
uint32_t SequenceScheduler::allocate(Sequence::Handle h, Component* runner) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        freeSlots_.reserve(slots_.size());  // room for every slot to be freed without growing later
    }
    Slot& s = slots_[index];
    s.handle = h;
    s.runner = runner;
    s.nested = {};
    s.alive = true;
    s.running = false;
    s.stopRequested = false;
    s.waiters.clear();
    h.promise().scheduler = this;
    h.promise().slot = index;
    h.promise().wait = WaitKind::Ready;
    return index;
}

// Runs the sequence up to its first wait before returning, so the handle is already stale if it
// ended without waiting.
SequenceHandle SequenceScheduler::start(Sequence sequence, Component* runner) {
    Sequence::Handle h = sequence.release();
    if (!h) return {};
    const uint32_t index = allocate(h, runner);
    const SequenceHandle handle{index, slots_[index].generation};
    run(index);
    return handle;
}

bool SequenceScheduler::isRunning(SequenceHandle handle) const {
    return handle.valid() && handle.slot < slots_.size() && slots_[handle.slot].alive &&
           slots_[handle.slot].generation == handle.generation && !slots_[handle.slot].stopRequested;
}

int SequenceScheduler::countRunning(const Component* runner) const {
    int n = 0;
    for (const auto& s : slots_)
        if (s.alive && !s.stopRequested && s.runner == runner) ++n;
    return n;
}

void SequenceScheduler::run(uint32_t index) {
    ++depth_;
    slots_[index].running = true;
    slots_[index].handle.resume();
    Slot& s = slots_[index];  // the table may have grown while the sequence ran
    s.running = false;
    if (s.stopRequested || s.handle.done()) destroySlot(index);
    --depth_;
    if (depth_ == 0) drainWakes();
}

// Walks by index because a resumed sequence that ends can append further wakes. The raised depth_
// keeps run() from starting a second drain inside this one.
void SequenceScheduler::drainWakes() {
    // Iterative on purpose: a chain of sequences ending together resumes one link after another.
    ++depth_;
    for (size_t next = 0; next < wakes_.size(); ++next) {
        const uint32_t index = wakes_[next];
        Slot& s = slots_[index];
        if (!s.alive || s.running || s.stopRequested || s.handle.promise().wait != WaitKind::Ready) continue;
        run(index);
    }
    wakes_.clear();
    --depth_;
}

void SequenceScheduler::wakeWaiters(Slot& ended) {
    for (const SequenceHandle w : ended.waiters) {
        if (!isRunning(w)) continue;
        Slot& waiter = slots_[w.slot];
        auto& p = waiter.handle.promise();
        // A waiter still running is inside startNested, which sees for itself that the nested step
        // has ended and carries on without a wake.
        if (waiter.running || p.wait != WaitKind::Sequence) continue;
        p.wait = WaitKind::Ready;
        wakes_.push_back(w.slot);
    }
    ended.waiters.clear();
}

void SequenceScheduler::destroySlot(uint32_t index) {
    // A nested step dies with the sequence that awaits it.
    if (const SequenceHandle nested = slots_[index].nested; isRunning(nested)) {
        if (slots_[nested.slot].running)
            slots_[nested.slot].stopRequested = true;
        else
            destroySlot(nested.slot);
    }
    Slot& s = slots_[index];
    if (!s.alive) return;
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    s.handle.destroy();
    s.handle = {};
    s.alive = false;
    s.stopRequested = false;
    // Makes old handles and list entries stale: after slot 3 goes from generation 5 to 6, a handle
    // {3, 5} no longer counts as running even when the slot is reused.
    ++s.generation;
    s.nested = {};
    freeSlots_.push_back(index);
    wakeWaiters(s);
}

void SequenceScheduler::stop(SequenceHandle handle) {
    if (!isRunning(handle)) return;
    Slot& s = slots_[handle.slot];
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    destroySlot(handle.slot);
    if (depth_ == 0) drainWakes();
}

void SequenceScheduler::stopAll(const Component* runner) {
    // Mark first, then destroy: a chain owned by the runner goes as a whole without waking its own links.
    bool any = false;
    for (auto& s : slots_) {
        if (s.alive && s.runner == runner) {
            // A marked sequence fails isRunning, so wakeWaiters passes over it. One that is
            // running now keeps the mark and is removed by run().
            s.stopRequested = true;
            any = true;
        }
    }
    if (!any) return;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.alive || s.runner != runner || s.running) continue;
        s.stopRequested = false;
        destroySlot(i);
    }
    if (depth_ == 0) drainWakes();
}

std::vector<SequenceScheduler::Waiting>& SequenceScheduler::listFor(WaitKind kind) {
    switch (kind) {
        case WaitKind::NextFrame: return nextFrame_;
        case WaitKind::EndOfFrame: return endOfFrame_;
        case WaitKind::PhysicsStep: return physicsStep_;
        // Game-time and real-time waits share this list, so the single ScaledSeconds phase serves
        // both; due() picks the clock from the promise.
        default: return timed_;
    }
}

void SequenceScheduler::beginWait(Sequence::promise_type& p, WaitKind kind, double amount) {
    p.wait = kind;
    p.issuedTick = tick_;
    if (kind == WaitKind::ScaledSeconds) p.wakeAt = time_.time + amount;
    if (kind == WaitKind::RealSeconds) p.wakeAt = time_.realtime + amount;
    if (kind == WaitKind::NextFrame) p.readyFrame = time_.frameCount + 1;
    listFor(kind).push_back({p.slot, slots_[p.slot].generation});
}

void SequenceScheduler::beginAwait(Sequence::promise_type& waiter, SequenceHandle target) {
    waiter.wait = WaitKind::Sequence;
    waiter.awaited = target;
    waiter.issuedTick = tick_;
    slots_[target.slot].waiters.push_back({waiter.slot, slots_[waiter.slot].generation});
}

// Works with indexes because allocate and the child's run may grow the table and move its slots.
// Returns true to leave the parent suspended, false to let it go on.
bool SequenceScheduler::startNested(Sequence::Handle child, Sequence::Handle parent) {
    const uint32_t parentIndex = parent.promise().slot;
    const uint32_t index = allocate(child, slots_[parentIndex].runner);
    const SequenceHandle handle{index, slots_[index].generation};
    slots_[parentIndex].nested = handle;
    beginAwait(parent.promise(), handle);
    run(index);
    if (slots_[parentIndex].stopRequested) return true;  // suspend so the stop can take effect
    if (isRunning(handle)) return true;
    parent.promise().wait = WaitKind::Ready;
    return false;  // the nested step ended at once: carry on without suspending
}

// A wait needs a later phase than the one it began in, and then its own condition. With wakeAt
// 12.0, a clock at 11.999995 is already due thanks to the tolerance; a NextFrame wait begun at
// frameCount 7 is held until 8.
bool SequenceScheduler::due(const Sequence::promise_type& p, WaitKind) const {
    if (p.issuedTick >= tick_) return false;
    switch (p.wait) {
        case WaitKind::ScaledSeconds: return time_.time + kWakeClockTolerance >= p.wakeAt;
        case WaitKind::RealSeconds: return time_.realtime + kWakeClockTolerance >= p.wakeAt;
        case WaitKind::NextFrame: return time_.frameCount >= p.readyFrame;
        case WaitKind::EndOfFrame:
        case WaitKind::PhysicsStep: return true;
        default: return false;
    }
}

void SequenceScheduler::resumePhase(WaitKind phase) {
    ++tick_;
    std::vector<Waiting>& list = listFor(phase);
    if (list.empty()) return;
    // Waits begun while this phase runs land in the emptied list and are kept for a later phase.
    std::vector<Waiting> batch;
    // Swapping through scratch_ reuses its storage for the list that fills up during the phase.
    batch.swap(scratch_);
    batch.swap(list);
    // Holds back wakes until the batch is through, so sequences awaiting one that ends here resume
    // after it.
    ++depth_;
    for (const Waiting& w : batch) {
        if (w.slot >= slots_.size()) continue;
        Slot& s = slots_[w.slot];
        if (!s.alive || s.generation != w.generation || s.stopRequested) continue;
        Sequence::promise_type& p = s.handle.promise();
        if (&listFor(p.wait) != &list || s.running) continue;  // waits for something else now
        if (due(p, phase)) {
            p.wait = WaitKind::Ready;
            run(w.slot);
        } else {
            list.push_back(w);
        }
    }
    --depth_;
    batch.clear();
    scratch_.swap(batch);
    if (depth_ == 0) drainWakes();
}

void SequenceScheduler::resumePhysicsStep() { resumePhase(WaitKind::PhysicsStep); }
// The order matters: a sequence resumed by the first phase that then waits zero seconds is resumed
// again by the second, in the same call.
void SequenceScheduler::resumeFrame() { resumePhase(WaitKind::NextFrame); resumePhase(WaitKind::ScaledSeconds); }
void SequenceScheduler::resumeEndOfFrame() { resumePhase(WaitKind::EndOfFrame); }

}  // namespace rt
