/*
 * Counts game time from timeStart and, once more than timeOut seconds have passed, disables,
 * despawns or destroys the object. Both enabling and spawning restart the count, so a reused
 * object gets its full time again.
 */
#include "match/AutoDestroy.hpp"

#include "runtime/Runtime.hpp"
#include "util/PoolHelper.hpp"

void AutoDestroy::onEnable() { timeStart = static_cast<float>(runtime().time().time); }

void AutoDestroy::OnSpawned() { timeStart = static_cast<float>(runtime().time().time); }

void AutoDestroy::update() {
    if (static_cast<float>(runtime().time().time) - timeStart > timeOut) Action();
}

void AutoDestroy::Action() {
    switch (typeDestroy) {
        case TYPE_DESTROY::DISABLE: gameObject().setActive(false); break;
        case TYPE_DESTROY::DESPAWN: PoolHelper::Despawn(gameObject(), Pool); break;
        case TYPE_DESTROY::DESTROY: runtime().destroy(gameObject()); break;
    }
}
