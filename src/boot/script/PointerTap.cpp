/*
 * Sends the input one press and then one release over two calls, returning true for both; the next
 * call finds the tap idle and returns false.
 */
#include "boot/script/PointerTap.hpp"

#include "runtime/Input.hpp"

bool PointerTap::BeforeFrame(rt::Input& input) {
    switch (phase_) {
        case Phase::Press:
            input.pressPointer(at_);
            phase_ = Phase::Release;
            return true;
        case Phase::Release:
            input.releasePointer(at_);
            phase_ = Phase::Idle;
            return true;
        case Phase::Idle:
            break;
    }
    return false;
}
