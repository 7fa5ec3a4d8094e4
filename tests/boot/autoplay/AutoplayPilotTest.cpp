// The autoplay pilot decides before every physics step from the poses that step starts with, at
// every frame rate: the joystick the player reads in a step leads to a tile centre seen from
// where the player stands in that step, eased by the distance left.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "boot/autoplay/AutoplayPilot.hpp"
#include "boot/autoplay/AutoplaySettings.hpp"
#include "match/MatchFixture.hpp"

namespace {

using match_test::ContentFolder;
using match_test::MatchWorld;

// Created after the player, so its fixedUpdate sees the axes the player has just read and the
// pose the step starts from.
class StepProbe : public rt::Component {
public:
    StepProbe() : rt::Component(true) {}
    struct Sample {
        glm::vec3 position;
        glm::vec2 axes;
    };
    std::vector<Sample> samples;

protected:
    void fixedUpdate() override {
        const rt::Input& input = runtime().input();
        samples.push_back(
            {Player::Instance()->transform().position(), {input.axis("Horizontal"), input.axis("Vertical")}});
    }
};

constexpr float kFullStride = 0.999f;  // a stride at full strength, give or take rounding

// How far the point `axes` lead to, seen from `from`, lies from the nearest tile centre. An eased
// stride (shorter than 1) tells the distance left; a full one only the heading.
float MissFromTileCentre(MatchWorld& w, const StepProbe::Sample& s) {
    const float strength = glm::length(s.axes);
    const glm::vec3 heading(s.axes.x / strength, 0.0f, s.axes.y / strength);
    float best = 1e9f;
    for (const Platform* tile : w.map().platforms) {
        glm::vec3 toCentre = tile->transform().position() - s.position;
        toCentre.y = 0.0f;
        const float along = glm::dot(toCentre, heading);
        if (along <= 0.0f) continue;
        const float distance = strength < kFullStride ? 2.0f * strength - 1.0f : along;
        best = std::min(best, glm::length(toCentre - heading * distance));
    }
    return best;
}

TEST(AutoplayPilot, EveryPhysicsStepSteersFromItsOwnPoseAtEveryFrameRate) {
    struct Case {
        float fps;
    };
    const Case cases[] = {{30.0f}, {60.0f}, {120.0f}, {144.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps");
        MatchWorld w(3, [](ContentFolder& f) { f.AllLevels("SQUARE_4X4", 1); });
        w.SetFrame(1.0f / c.fps);
        w.runtime().createObject("Autoplay").addComponent<AutoplayPilot>().settings =
            AutoplaySettings::Load(w.contentDir());
        w.Build(2);
        StepProbe& probe = w.runtime().createObject("Probe").addComponent<StepProbe>();
        w.Start();
        // With its one bot put away the pilot only runs for the round's tiles: every stride ends on a tile centre.
        w.bots().front()->gameObject().setActive(false);
        w.RunFor(12.0);

        int strides = 0;
        int eased = 0;
        for (const StepProbe::Sample& s : probe.samples) {
            const float strength = glm::length(s.axes);
            if (strength < 1e-6f) continue;
            ++strides;
            eased += strength < kFullStride ? 1 : 0;
            ASSERT_LT(MissFromTileCentre(w, s), 2e-3f) << "a stride decided from another pose, step " << strides;
        }
        EXPECT_GT(strides, 20);
        EXPECT_GT(eased, 3) << "the player never slowed into a tile, so the distance left was never checked";
    }
}

}  // namespace
