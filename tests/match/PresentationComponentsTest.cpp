// The small presentation components: the field-of-view cone, constant spinning, the smoothed
// follow camera.
#include <gtest/gtest.h>

#include <cmath>

#include "match/AutoRotate.hpp"
#include "match/CameraController.hpp"
#include "match/FOVMeshCreator.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/render/MeshFilter.hpp"
#include "runtime/render/MeshRenderer.hpp"

namespace {
// Radians in one degree; dividing an angle in radians by it gives degrees.
constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr float kPresentationFrame = 1.0f / 60.0f;

// Angle in the ground plane, measured from +x toward +z, so straight ahead along +z is 90 degrees.
float angleOf(const glm::vec3& v) { return std::atan2(v.z, v.x) / kDegrees; }

TEST(FOVMeshCreator, BuildsOneWedgePerSegmentAroundPlusZ) {
    struct Case {
        float angle, segments;
        size_t entries;
        float lastCorner;  // angle of the last wedge's far corner
    };
    // The cone spans 90 - angle to 90 + angle, and only whole wedges are built, three entries
    // each. With 4.5 segments a wedge is 90 / 4.5 = 20 degrees wide, so four wedges give 12
    // entries and end at 125, short of the full 135.
    const Case cases[] = {{45.0f, 10.0f, 30, 135.0f}, {45.0f, 4.5f, 12, 45.0f + 4 * 20.0f}, {30.0f, 1.0f, 3, 120.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        rt::Runtime rt(1);
        rt::GameObject& o = rt.createObject("FOV");
        auto& fov = o.addComponent<FOVMeshCreator>();
        fov.Radius = 2.0f;
        fov.angle = c.angle;
        fov.segments = c.segments;
        rt.step(kPresentationFrame);  // start: the mesh holder and renderer
        ASSERT_NE(fov.myMesh, nullptr);
        EXPECT_EQ(o.getComponent<rt::MeshRenderer>()->mesh.shape, rt::MeshShape::Custom);
        fov.BuildMesh();

        ASSERT_EQ(fov.verts.size(), c.entries);
        EXPECT_EQ(fov.triangles.size(), c.entries);
        EXPECT_EQ(fov.uvs.size(), c.entries);
        EXPECT_EQ(fov.myMesh->vertices.size(), c.entries);
        EXPECT_FLOAT_EQ(fov.actualAngle, 90.0f - c.angle);
        EXPECT_FLOAT_EQ(fov.segmentAngle, 2.0f * c.angle / c.segments);
        for (size_t k = 0; k * 3 < c.entries; ++k) {
            // Every triangle begins at vertex 0 although each wedge has its own apex at 3k; both
            // lie at the origin, so the shape is the same. The later far corner comes before the
            // earlier one, which sets the winding.
            EXPECT_EQ(fov.triangles[3 * k], 0);
            EXPECT_EQ(fov.triangles[3 * k + 1], static_cast<int>(3 * k + 2));
            EXPECT_EQ(fov.triangles[3 * k + 2], static_cast<int>(3 * k + 1));
            EXPECT_NEAR(angleOf(fov.verts[3 * k + 1]), fov.actualAngle + k * fov.segmentAngle, 1e-3f);
            EXPECT_NEAR(glm::length(fov.verts[3 * k + 1]), 2.0f, 1e-5f);
            EXPECT_EQ(fov.verts[3 * k], glm::vec3(0.0f));
        }
        EXPECT_NEAR(angleOf(fov.verts[c.entries - 1]), c.lastCorner, 1e-3f);
        EXPECT_EQ(fov.normals.front(), glm::vec3(0, 1, 0));
        EXPECT_EQ(fov.uvs[1], glm::vec2(fov.verts[1].x, fov.verts[1].z));
    }
}

TEST(AutoRotate, TurnsAboutItsAxisAndKeepsTheOtherAngles) {
    rt::Runtime rt(1);
    rt::GameObject& o = rt.createObject("Spinner");
    o.transform().setLocalEulerAngles({10.0f, 0.0f, 20.0f});
    auto& spin = o.addComponent<AutoRotate>();
    spin.Axis = RotateAxis::Y;
    spin.Speed = 90.0f;
    // Sixty frames of 1/60 s make one second, so 90 degrees per second turns it by 90 degrees. The
    // x and z angles set above must survive the turn about y.
    for (int i = 0; i < 60; ++i) rt.step(kPresentationFrame);
    const glm::vec3 angles = o.transform().localEulerAngles();
    EXPECT_NEAR(spin.newValue, 90.0f, 0.01f);
    EXPECT_NEAR(angles.y, 90.0f, 0.05f);
    EXPECT_NEAR(angles.x, 10.0f, 0.05f);
    EXPECT_NEAR(angles.z, 20.0f, 0.05f);
}

TEST(CameraController, KeepsItsOffsetAndClosesTheGapByFrameTimeTimesSpeed) {
    rt::Runtime rt(1);
    rt::GameObject& target = rt.createObject("Target");
    target.transform().setLocalPosition({1, 0, 0});
    rt::GameObject& cam = rt.createObject("Camera");
    // The camera stays inactive while its target is set, because the offset is measured on awake
    // and needs the target by then: (1, 5, -5) minus (1, 0, 0) gives (0, 5, -5).
    cam.setActive(false);
    cam.transform().setLocalPosition({1, 5, -5});
    auto& controller = cam.addComponent<CameraController>();
    controller.TargetFollow = &target;
    controller.TransitionSpeed = 6.0f;
    cam.setActive(true);  // awake: the offset is recorded
    EXPECT_EQ(CameraController::Instance(), &controller);
    EXPECT_EQ(controller.Offset, glm::vec3(0, 5, -5));
    EXPECT_EQ(controller.originOffset, glm::vec3(0, 5, -5));

    // The camera's goal is now x = 11 while it still stands at 1, a gap of 10, so a tenth of it
    // brings the camera to 2.
    target.transform().setLocalPosition({11, 0, 0});
    rt.step(kPresentationFrame);  // a tenth of the gap (1/60 × 6)
    EXPECT_NEAR(cam.transform().position().x, 2.0f, 1e-4f);
    controller.TransitionSpeed = 20.0f;
    // Without the clamp, a factor of 2 over the remaining gap of 9 would overshoot to x = 20.
    rt.step(0.1f);  // factor 2, clamped to 1: arrives
    EXPECT_NEAR(cam.transform().position().x, 11.0f, 1e-4f);

    // Changing Offset must leave originOffset alone, as that is the recorded value ResetOffset
    // brings back.
    controller.Offset = {0, 1, 0};
    controller.ResetOffset();
    EXPECT_EQ(controller.Offset, glm::vec3(0, 5, -5));
}

}  // namespace
