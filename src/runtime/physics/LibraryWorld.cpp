/*
 * Runs the library's full predictive pass only if continuous detection is on and some non-static
 * body has a motion threshold; otherwise just resets its results.
 */
#include "runtime/physics/LibraryWorld.hpp"

namespace rt {

void LibraryWorld::createPredictiveContacts(btScalar timeStep) {
    const bool sweeps = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (sweeps && m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0.0f) {
            // This one call covers every body, so the first that sweeps ends the search.
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    // What the library's pass leaves when no body sweeps.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
}

}  // namespace rt
