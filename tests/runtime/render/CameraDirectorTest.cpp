#include "runtime/render/CameraDirector.hpp"

#include <gtest/gtest.h>

#include "runtime/Runtime.hpp"
#include "runtime/render/Camera.hpp"

namespace {

// Real time in frames of 0.05 s (the runtime clamps longer frames).
void advance(rt::Runtime& rt, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) rt.step(0.05f);
}

rt::GameObject& camera(rt::Runtime& rt, const char* name, glm::vec3 at, int priority) {
    rt::GameObject& o = rt.createObject(name);
    o.transform().setLocalPosition(at);
    o.addComponent<rt::Camera>().priority = priority;
    return o;
}

TEST(CameraDirector, TheActiveCameraWithTheHighestPriorityFilmsAndTakeoversBlend) {
    rt::Runtime rt(1);
    rt::CameraDirector director;
    rt.renderSettings().cameraBlendSeconds = 0.5f;
    EXPECT_FALSE(director.update(rt));

    camera(rt, "main", {0, 10, -10}, 0);
    rt::GameObject& close = camera(rt, "close", {0, 2, -4}, 10);
    advance(rt, 0.1f);
    auto view = director.update(rt);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->position, glm::vec3(0, 2, -4));  // the first camera is taken as it stands

    close.setActive(false);  // the main camera takes over: halfway through the blend, halfway there
    rt.step(0.0f);
    view = director.update(rt);
    EXPECT_EQ(view->position, glm::vec3(0, 2, -4));
    advance(rt, 0.25f);
    view = director.update(rt);
    EXPECT_NEAR(view->position.y, 6.0f, 1e-3f);
    advance(rt, 0.3f);
    view = director.update(rt);
    EXPECT_EQ(view->position, glm::vec3(0, 10, -10));

    close.setActive(true);  // and back: the close-up wins while active
    advance(rt, 0.6f);
    director.update(rt);
    advance(rt, 0.6f);
    EXPECT_EQ(director.update(rt)->position, glm::vec3(0, 2, -4));
    EXPECT_EQ(director.filming(), close.getComponent<rt::Camera>());
}

}  // namespace
