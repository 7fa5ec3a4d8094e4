/*
 * Passes a component's requests on to the runtime of its object; the runtime is reached through
 * owner_, which is null until the object attaches the component, so a constructor cannot use these
 * services.
 */
#include "runtime/Component.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

namespace rt {

Runtime& Component::runtime() const { return owner_->runtime(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is kept even while the object is inactive; the hooks then wait for the object's
    // next activation.
    if (!owner_->activeInHierarchy() || destroyed_) return;
    if (enabled)
        runtime().activate(*this);
    else if (enabledCalled_) {
        // Lowered before the hook, so that if onDisable enables the component again, the flag is
        // not cleared afterwards.
        enabledCalled_ = false;
        onDisable();
    }
}

SequenceHandle Component::startSequence(Sequence sequence) { return runtime().sequences().start(std::move(sequence), this); }
void Component::stopSequence(SequenceHandle handle) { runtime().sequences().stop(handle); }
void Component::stopAllSequences() { runtime().sequences().stopAll(this); }
bool Component::isSequenceRunning(SequenceHandle handle) const { return runtime().sequences().isRunning(handle); }

void Component::invoke(std::string_view name, float delaySeconds, std::function<void()> call) {
    // The due time is fixed here: a delay of 2.5 asked for at game time 10 falls due at 12.5.
    runtime().delayedCalls().add(*this, name, runtime().time().time + delaySeconds, std::move(call));
}
void Component::cancelInvoke(std::string_view name) { runtime().delayedCalls().cancel(*this, name); }
void Component::cancelInvoke() { runtime().delayedCalls().cancelAll(*this); }
bool Component::isInvoking(std::string_view name) const { return runtime().delayedCalls().pending(*this, name); }

}  // namespace rt
