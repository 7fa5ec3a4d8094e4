#pragma once
// The library's dynamics world, less one waste: before integrating, the library predicts every
// moving body's motion to sweep the fast ones, and no body here sweeps (none has a motion
// threshold), so that step comes down to what it leaves behind.
#include <btBulletDynamicsCommon.h>

namespace rt {

class LibraryWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace rt
