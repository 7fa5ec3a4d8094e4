/*
 * Checks a watch that captures a transform's world pose and later tells whether that transform, or
 * a parent above it, has changed. The tests build a chain of five nested objects, capture a link,
 * change something along the chain and ask again. Change is judged by values, not by writes, so
 * putting the old values back counts as unchanged. A watch has to capture before it can answer
 * that nothing changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/PoseWatch.hpp"

namespace {

// A chain of five objects with uneven poses and scales; returns them root first.
std::vector<rt::GameObject*> chain(rt::Runtime& rt) {
    std::vector<rt::GameObject*> objects;
    rt::GameObject* parent = nullptr;
    for (int i = 0; i < 5; ++i) {
        rt::GameObject& o = rt.createObject("link " + std::to_string(i), parent);
        // Runs from 1 to 5, so no link has a zero offset and 1 / f is always defined. The last
        // link, for example, sits at (1.5, 3.3, 2.75) with scale (1.5, 0.9, 0.2).
        const float f = static_cast<float>(i + 1);
        o.transform().setLocalPosition({0.3f * f, -1.7f + f, 0.11f * f * f});
        o.transform().setLocalRotation(rt::quatFromEuler({13.0f * f, 71.0f * f, -9.0f * f}));
        o.transform().setLocalScale({1.0f + 0.1f * f, 0.9f, 1.0f / f});
        objects.push_back(&o);
        parent = &o;
    }
    return objects;
}

// Shifts the local position, so every object below the moved one gets a new world position as
// well.
void move(rt::GameObject* o, const glm::vec3& by) { o->transform().setLocalPosition(o->transform().localPosition() + by); }

}  // namespace

TEST(PhysicsPoseWatch, GivesTheCapturedPoseBitForBit) {
    rt::Runtime rt(1);
    const std::vector<rt::GameObject*> objects = chain(rt);
    // Going from the root to the last link covers chains of one to five transforms.
    for (rt::GameObject* o : objects) {
        rt::PoseWatch watch;
        watch.capture(o->transform());
        // Read before the root moves, so these are the values the capture has to keep; the
        // comparison below is exact, without tolerance.
        const glm::vec3 position = o->transform().position();
        const glm::quat rotation = o->transform().rotation();
        move(objects.front(), {1, 0, 0});  // later changes do not reach the capture
        EXPECT_EQ(watch.position(), position) << o->name;
        EXPECT_EQ(watch.rotation(), rotation) << o->name;
        // Adding 1 and taking it away may leave a rounding error in the root, which does no harm
        // because the next link is captured afresh.
        move(objects.front(), {-1, 0, 0});
    }
}

TEST(PhysicsPoseWatch, SeesEveryChangeOnTheChain) {
    struct Case {
        std::string name;
        std::function<void(std::vector<rt::GameObject*>&)> change;
        bool unchanged;
    };
    // Changes are made at the watched link and at links above it. The smallest is 1e-6 on a height
    // of 3.3, where neighbouring floats are about 2.4e-7 apart, so it really alters the stored
    // value. A change of the link's own scale counts too, although its position and rotation stay
    // the same.
    const Case cases[] = {
        {"nothing", [](auto&) {}, true},
        {"same values written again",
         [](auto& o) { o[4]->transform().setLocalPosition(o[4]->transform().localPosition()); }, true},
        {"own position", [](auto& o) { move(o[4], {0, 1e-6f, 0}); }, false},
        {"own rotation", [](auto& o) { o[4]->transform().setLocalRotation(rt::quatFromEuler({0, 1, 0})); }, false},
        {"own scale", [](auto& o) { o[4]->transform().setLocalScale({1, 1, 2}); }, false},
        {"root position", [](auto& o) { move(o[0], {0, 0, -0.5f}); }, false},
        {"middle rotation", [](auto& o) { o[2]->transform().setLocalRotation(glm::quat(1, 0, 0, 0)); }, false},
        {"middle scale", [](auto& o) { o[1]->transform().setLocalScale({3, 0.9f, 0.5f}); }, false},
        {"written over and back",
         [](auto& o) {
             // Two writes that end on the starting value must read as no change, which rules out
             // detecting changes by counting writes.
             const glm::quat was = o[1]->transform().localRotation();
             o[1]->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
             o[1]->transform().setLocalRotation(was);
         },
         true},
        {"middle world position", [](auto& o) { o[2]->transform().setPosition({1, 2, 3}); }, false},
        {"root euler angles", [](auto& o) { o[0]->transform().setEulerAngles({0, 5, 0}); }, false},
        {"own local euler angles", [](auto& o) { o[4]->transform().setLocalEulerAngles({0, 0, 5}); }, false},
        {"re-parented higher", [](auto& o) { o[4]->setParent(o[1], false); }, false},
        {"detached", [](auto& o) { o[4]->setParent(nullptr, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime rt(1);
        std::vector<rt::GameObject*> objects = chain(rt);
        rt::PoseWatch watch;
        EXPECT_FALSE(watch.unchanged(objects[4]->transform()));  // nothing captured yet
        watch.capture(objects[4]->transform());
        rt::PoseWatch previous;  // the same capture, asked through captureIfChanged
        previous.capture(objects[4]->transform());
        c.change(objects);
        EXPECT_EQ(watch.unchanged(objects[4]->transform()), c.unchanged);
        // Asking must not renew the capture, or the second answer would turn to unchanged.
        EXPECT_EQ(watch.unchanged(objects[4]->transform()), c.unchanged) << "asked again";
        rt::PoseWatch next;
        // Returns true and fills next only when the transform differs from what previous holds;
        // otherwise next stays empty, as captured() confirms.
        EXPECT_EQ(next.captureIfChanged(previous, objects[4]->transform()), !c.unchanged);
        EXPECT_EQ(next.captured(), !c.unchanged);
        // Matters for the unchanged rows, where previous must still match the transform after
        // being consulted.
        EXPECT_TRUE(previous.unchanged(objects[4]->transform()) || !c.unchanged);
        if (!c.unchanged) {
            // What it keeps is what a capture keeps, and it stands for the transform from now on.
            EXPECT_EQ(next.position(), objects[4]->transform().position());
            EXPECT_EQ(next.rotation(), objects[4]->transform().rotation());
            // Being a full capture of the new pose, next can take the place of previous in later
            // comparisons.
            EXPECT_TRUE(next.unchanged(objects[4]->transform()));
        }
    }
}
