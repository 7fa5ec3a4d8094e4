/*
 * Compares the world values that transforms report with values recomputed from local values alone,
 * bit for bit. One function walks the parent chain to build the reference and another reads the
 * transform's own getters. The tests change local or world values and parents, then check that a
 * descendant sees the change at once and that its world version moves with it. A version that
 * stays the same must mean an unchanged world pose; a random run over a small tree tests this for
 * many mixed orders of changes and reads.
 */
#include "runtime/Transform.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <string>
#include <vector>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

namespace {

// World values worked out from the local values alone, the way transforms compose them: position,
// rotation and scale from the transform up to the root, the matrix from the root down.
struct World {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    glm::mat4 matrix;
};

// Climbs from the transform to the root, applying each ancestor's scale, rotation and position in
// turn: a child at x = 1 under an unrotated parent at x = 10 with scale 2 lands at 10 + 2 * 1 =
// 12. Scales are multiplied per axis without regard to rotation. Float results depend on the order
// of operations, so reordering these lines could break the exact comparisons.
World reference(const rt::Transform& t) {
    World w{t.localPosition(), t.localRotation(), t.localScale(), glm::mat4(1.0f)};
    std::vector<const rt::Transform*> chain{&t};
    for (const rt::Transform* a = t.parent(); a; a = a->parent()) {
        w.position = a->localPosition() + a->localRotation() * (a->localScale() * w.position);
        w.rotation = a->localRotation() * w.rotation;
        w.scale *= a->localScale();
        chain.push_back(a);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const rt::Transform& a = **it;
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), a.localPosition()) * glm::mat4_cast(a.localRotation()) *
                                glm::scale(glm::mat4(1.0f), a.localScale());
        // The root's matrix is taken as it is. Multiplying it by the identity first could change
        // bits, such as turning -0.0 into 0.0.
        w.matrix = it == chain.rbegin() ? local : w.matrix * local;
    }
    return w;
}

World cached(const rt::Transform& t) { return {t.position(), t.rotation(), t.lossyScale(), t.localToWorldMatrix()}; }

// Stricter than ==, which treats 0.0 and -0.0 as equal. The fields are compared one by one so that
// any padding between them stays out of it.
bool sameBits(const World& a, const World& b) {
    return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
           std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0 &&
           std::memcmp(&a.scale, &b.scale, sizeof a.scale) == 0 &&
           std::memcmp(&a.matrix, &b.matrix, sizeof a.matrix) == 0;
}

// root - middle - leaf, with uneven poses and scales.
struct Chain {
    // Members are initialised in the order they are declared, so the runtime has to come before
    // the objects it creates, and each parent before its child.
    rt::Runtime rt{1};
    rt::GameObject& root = rt.createObject("root");
    rt::GameObject& middle = rt.createObject("middle", &root);
    rt::GameObject& leaf = rt.createObject("leaf", &middle);
    rt::GameObject& other = rt.createObject("other");
    Chain() {
        rt::GameObject* objects[] = {&root, &middle, &leaf, &other};
        for (int i = 0; i < 4; ++i) {
            // f runs from 1 to 4, which gives every object a different pose. For middle, f = 2:
            // position (0.6, 0.3, 0.44) and scale (1.2, 0.9, 0.5).
            const float f = static_cast<float>(i + 1);
            rt::Transform& t = objects[i]->transform();
            t.setLocalPosition({0.3f * f, -1.7f + f, 0.11f * f * f});
            t.setLocalRotation(rt::quatFromEuler({13.0f * f, 71.0f * f, -9.0f * f}));
            t.setLocalScale({1.0f + 0.1f * f, 0.9f, 1.0f / f});
        }
    }
};

}  // namespace

TEST(Transform, AChildSeesEveryChangeOnItsChainAtOnce) {
    struct Case {
        std::string name;
        std::function<void(Chain&)> change;
    };
    const Case cases[] = {
        {"root local position", [](Chain& c) { c.root.transform().setLocalPosition({4, 5, 6}); }},
        {"root local rotation", [](Chain& c) { c.root.transform().setLocalRotation(rt::quatFromEuler({0, 30, 0})); }},
        {"middle local scale", [](Chain& c) { c.middle.transform().setLocalScale({2, 3, 4}); }},
        {"middle world position", [](Chain& c) { c.middle.transform().setPosition({-1, 2, -3}); }},
        {"middle world rotation", [](Chain& c) { c.middle.transform().setRotation(rt::quatFromEuler({10, 0, 5})); }},
        {"root euler angles", [](Chain& c) { c.root.transform().setEulerAngles({0, 0, 45}); }},
        {"middle local euler angles", [](Chain& c) { c.middle.transform().setLocalEulerAngles({90, 0, 0}); }},
        {"middle moved under another, world kept", [](Chain& c) { c.middle.setParent(&c.other, true); }},
        {"middle moved under another", [](Chain& c) { c.middle.setParent(&c.other, false); }},
        {"middle detached", [](Chain& c) { c.middle.setParent(nullptr, false); }},
        {"leaf moved to the root", [](Chain& c) { c.leaf.setParent(&c.root, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain;
        const World before = cached(chain.leaf.transform());  // the leaf holds its world values
        const uint64_t version = chain.leaf.transform().worldVersion();
        EXPECT_TRUE(sameBits(before, reference(chain.leaf.transform())));
        c.change(chain);
        const World after = cached(chain.leaf.transform());
        EXPECT_TRUE(sameBits(after, reference(chain.leaf.transform())));
        // Guards the check above: a change that left the leaf as it was could not reveal a stale
        // value.
        EXPECT_FALSE(sameBits(after, before));
        EXPECT_NE(chain.leaf.transform().worldVersion(), version);
    }
}

TEST(Transform, TheWorldVersionStandsWhileNoBitOfTheChainChanges) {
    Chain c;
    rt::Transform& leaf = c.leaf.transform();
    const uint64_t version = leaf.worldVersion();
    c.root.transform().setLocalPosition(c.root.transform().localPosition());  // the same bits again
    c.middle.transform().setLocalRotation(c.middle.transform().localRotation());
    leaf.setLocalScale(leaf.localScale());
    c.other.transform().setLocalPosition({9, 9, 9});  // not on the chain
    // The order among siblings has no part in the world pose.
    c.root.transform().setAsLastSibling();
    EXPECT_EQ(leaf.worldVersion(), version);

    leaf.setLocalPosition({0.0f, 0.0f, 0.0f});
    const uint64_t zero = leaf.worldVersion();
    leaf.setLocalPosition({-0.0f, 0.0f, 0.0f});  // other bits, the same number
    EXPECT_NE(leaf.worldVersion(), zero);
}

// Random changes, reads and moves on a small tree: whenever a version still reads as it did, the
// world values are those of then, bit for bit; and whatever is read is what the local values give.
TEST(Transform, NoVersionStandsOverAChangedWorldPose) {
    rt::Runtime rt(1);
    std::vector<rt::GameObject*> objects;
    // Object i hangs under (i - 1) / 2: 1 and 2 under 0, 3 and 4 under 1, 5 and 6 under 2.
    for (int i = 0; i < 7; ++i)  // a binary tree, three levels deep
        objects.push_back(&rt.createObject("o" + std::to_string(i), i == 0 ? nullptr : objects[(i - 1) / 2]));
    // The version and world values of an object when it was last looked at. Version 0 marks an
    // object with nothing recorded.
    struct Seen {
        uint64_t version = 0;
        World world{};
    };
    std::vector<Seen> seen(objects.size());
    // The fixed seed makes a failing step repeat in the same build.
    std::mt19937 random(7);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    // Gives -2 to 2 in steps of 0.5; a remainder of 7 becomes (7 - 4) * 0.5 = 1.5. The inner cast
    // to int comes before the subtraction because an unsigned value would wrap below zero.
    auto value = [&] { return static_cast<float>(static_cast<int>(random() % 9) - 4) * 0.5f; };
    // The compiler chooses the order of the three calls, so builds from different compilers may go
    // through different runs.
    auto vec = [&] { return glm::vec3(value(), value(), value()); };
    auto turn = [&] { return rt::quatFromEuler(vec() * 40.0f); };
    for (int step = 0; step < 4000; ++step) {
        rt::Transform& t = objects[pick(objects.size())]->transform();
        switch (pick(10)) {
            case 0: t.setLocalPosition(vec()); break;
            case 1: t.setLocalRotation(turn()); break;
            // Adding 3 keeps each scale between 1 and 5, so no axis collapses to zero and world
            // positions can be converted back to local ones.
            case 2: t.setLocalScale(vec() + glm::vec3(3.0f)); break;
            case 3: t.setPosition(vec()); break;
            case 4: t.setRotation(turn()); break;
            case 5: t.setLocalEulerAngles(vec() * 40.0f); break;
            case 6: {
                rt::GameObject& parent = *objects[pick(objects.size())];
                const bool detach = pick(4) == 0;
                const bool keepWorld = pick(2) == 0;
                // A parent that hangs below t would close a loop, so such a move is skipped, even
                // when the draw was to detach.
                if (!parent.transform().isChildOf(t)) t.gameObject().setParent(detach ? nullptr : &parent, keepWorld);
                break;
            }
            case 7: t.setLocalPosition(t.localPosition()); break;
            // Reached for 8 and 9, so about two steps in ten read an object.
            default: {  // look at one object now and then: the others stay unobserved for a while
                const size_t i = pick(objects.size());
                const rt::Transform& watched = objects[i]->transform();
                EXPECT_TRUE(sameBits(cached(watched), reference(watched))) << "step " << step;
                seen[i] = {watched.worldVersion(), reference(watched)};
            }
        }
        // After every step, each recorded object is checked. The comparison uses the reference,
        // which reads local values only, so the world getters of unwatched objects stay uncalled.
        for (size_t i = 0; i < objects.size(); ++i) {
            if (seen[i].version == 0) continue;
            const rt::Transform& watched = objects[i]->transform();
            // An equal version promises the recorded pose. A different one promises nothing, so
            // the record is dropped until the object is looked at again.
            if (watched.worldVersion() == seen[i].version)
                ASSERT_TRUE(sameBits(reference(watched), seen[i].world)) << "object " << i << ", step " << step;
            else
                seen[i].version = 0;
        }
    }
}
