#pragma once
// A request that the drawing backend build its shader variants ahead of the frames that need them:
// drivers that compile a variant on first use would otherwise stall the first frame of the arena.
// The game asks once at start-up; the backend answers at a drawn frame. Headless runs have no
// backend, so the request stays unanswered and costs nothing.
namespace rt {

class ShaderWarmup {
public:
    void request() { requested_ = true; }
    bool requested() const { return requested_; }
    // True once per request: the caller is the one that answers it.
    bool take() {
        const bool was = requested_;
        requested_ = false;
        return was;
    }

private:
    bool requested_ = false;
};

}  // namespace rt
