#pragma once
// Contacts between a capsule and a box, worked out directly instead of by the library's general
// convex search (a character's capsule on a tile is the commonest touch of a match). In the box's
// own frame: the capsule is the segment a-b swollen by its radius; the box is centred at the
// origin with the given half extents. Up to three points: each end of the segment and the
// segment's point nearest the box, so a capsule lying on a face rests on both ends at once.
//
// CapsuleBoxAlgorithm hands them to the library for the pairs of a capsule and a box
// (registered by the physics world).
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include <array>
#include <glm/vec3.hpp>

class btPersistentManifold;

namespace rt {

struct CapsuleBoxPoint {
    glm::vec3 onBox;   // on the box's surface
    glm::vec3 normal;  // out of the box, toward the capsule
    float depth;       // signed distance between the surfaces (negative: overlapping)
};

struct CapsuleBoxPoints {
    std::array<CapsuleBoxPoint, 3> points;
    int count = 0;
};

// The points whose surfaces lie closer than `within`.
CapsuleBoxPoints capsuleBoxPoints(const glm::vec3& a, const glm::vec3& b, float radius, const glm::vec3& halfExtents,
                                  float within);

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // `swapped`: the box is the pair's first object.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;
};

}  // namespace rt
