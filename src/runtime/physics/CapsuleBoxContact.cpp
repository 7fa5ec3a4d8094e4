#include "runtime/physics/CapsuleBoxContact.hpp"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "runtime/physics/BulletGlue.hpp"

namespace rt {

namespace {

// Steps of the search for the segment's point nearest the box: the bracket shrinks to 0.618 of
// itself each step, to a few hundred-thousandths of the segment.
constexpr int kSearchSteps = 20;
// A nearest point this close to an end (share of the segment) is that end's point.
constexpr float kEndShare = 0.01f;
// The search is skipped when the whole segment lies this much farther from the box than a
// point could be and still count, so that rounding cannot matter.
constexpr float kFarMargin = 1.01f;
constexpr float kFarSlack = 1e-4f;

float distanceSquared(const glm::vec3& p, const glm::vec3& halfExtents) {
    const glm::vec3 d = p - glm::clamp(p, -halfExtents, halfExtents);
    return glm::dot(d, d);
}

// The contact of the sphere of `radius` around `p` with the box.
CapsuleBoxPoint pointFor(const glm::vec3& p, float radius, const glm::vec3& h) {
    const glm::vec3 q = glm::clamp(p, -h, h);
    const glm::vec3 d = p - q;
    const float length = std::sqrt(glm::dot(d, d));
    if (length > 0.0f) return {q, d / length, length - radius};
    // Inside: out through the nearest face.
    int axis = 0;
    float least = h.x - std::abs(p.x);
    for (int i = 1; i < 3; ++i) {
        const float room = h[i] - std::abs(p[i]);
        if (room < least) {
            least = room;
            axis = i;
        }
    }
    const float side = p[axis] >= 0.0f ? 1.0f : -1.0f;
    glm::vec3 onBox = p;
    onBox[axis] = side * h[axis];
    glm::vec3 normal(0.0f);
    normal[axis] = side;
    return {onBox, normal, -least - radius};
}

// Where along a-b (0 to 1) the segment comes nearest the box: the distance is convex along it.
// Empty as soon as the bracket lies within kEndShare of an end (an upright capsule's foot on a
// tile): the share it would end at is then that end's, and no middle point counts.
std::optional<float> nearestShare(const glm::vec3& a, const glm::vec3& b, const glm::vec3& h) {
    constexpr float kGolden = 0.618034f;
    const glm::vec3 ab = b - a;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - kGolden * (hi - lo);
    float x2 = lo + kGolden * (hi - lo);
    float f1 = distanceSquared(a + ab * x1, h);
    float f2 = distanceSquared(a + ab * x2, h);
    for (int i = 0; i < kSearchSteps; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = distanceSquared(a + ab * x1, h);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = distanceSquared(a + ab * x2, h);
        }
        // The bracket only shrinks, and the share is its middle.
        if (hi <= kEndShare || lo >= 1.0f - kEndShare) return std::nullopt;
    }
    return 0.5f * (lo + hi);
}

// Whether every point of a-b lies farther than `distance` from the box: on some axis the
// segment stays beyond a face's plane by more than that.
bool segmentFarther(const glm::vec3& a, const glm::vec3& b, const glm::vec3& h, float distance) {
    for (int i = 0; i < 3; ++i) {
        const float low = std::min(a[i], b[i]);
        const float high = std::max(a[i], b[i]);
        const float nearest = low > 0.0f ? low : high < 0.0f ? -high : 0.0f;  // of |p[i]| along the segment
        if (nearest - h[i] > distance) return true;
    }
    return false;
}

}  // namespace

CapsuleBoxPoints capsuleBoxPoints(const glm::vec3& a, const glm::vec3& b, float radius, const glm::vec3& halfExtents,
                                  float within) {
    CapsuleBoxPoints out;
    auto consider = [&](const glm::vec3& p) {
        const CapsuleBoxPoint point = pointFor(p, radius, halfExtents);
        if (point.depth < within) out.points[static_cast<size_t>(out.count++)] = point;
    };
    consider(a);
    if (a == b) return out;
    consider(b);
    // A middle point counts only if its surface lies closer than `within`.
    if (segmentFarther(a, b, halfExtents, (radius + std::max(within, 0.0f)) * kFarMargin + kFarSlack)) return out;
    const std::optional<float> share = nearestShare(a, b, halfExtents);
    if (share && *share > kEndShare && *share < 1.0f - kEndShare) consider(a + (b - a) * *share);
    return out;
}

// --- the library's algorithm ---

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), swapped_(swapped) {
    const btCollisionObject* capsule = (swapped ? body1 : body0)->getCollisionObject();
    const btCollisionObject* box = (swapped ? body0 : body1)->getCollisionObject();
    // The manifold holds the capsule first: its points lie on the box, normals out of it.
    if (m_dispatcher->needsCollision(capsule, box)) manifold_ = m_dispatcher->getNewManifold(capsule, box);
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
    const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto& box = *static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& boxFrame = boxWrap->getWorldTransform();
    // The capsule's segment in the box's frame.
    const btTransform inBox = boxFrame.inverseTimes(capsuleWrap->getWorldTransform());
    btVector3 axis(0.0f, 0.0f, 0.0f);
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    const CapsuleBoxPoints found = capsuleBoxPoints(toGlm(inBox(axis)), toGlm(inBox(-axis)), capsule.getRadius(),
                                                    toGlm(box.getHalfExtentsWithMargin()),
                                                    manifold_->getContactBreakingThreshold());
    result->setPersistentManifold(manifold_);
    for (int i = 0; i < found.count; ++i) {
        const CapsuleBoxPoint& p = found.points[static_cast<size_t>(i)];
        result->addContactPoint(boxFrame.getBasis() * toBullet(p.normal), boxFrame * toBullet(p.onBox), p.depth);
    }
    if (manifold_->getNumContacts()) result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                               const btCollisionObjectWrapper* body0,
                                                                               const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info, body0, body1, m_swapped);
}

}  // namespace rt
