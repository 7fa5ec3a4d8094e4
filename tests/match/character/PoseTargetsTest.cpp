/*
 * Runs one PoseTargets instance through many calls of compute and checks each result against
 * Reference, which converts every angle again and keeps nothing between calls. Rotations kept
 * inside the instance therefore show up as a mismatch if they outlive a change of motion, run
 * weight or rig. ExpectSameAsReference does each comparison, and the rig is loaded from the game's
 * own data folder.
 */
#include "match/character/PoseTargets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>
#include <glm/gtc/constants.hpp>

#include "match/character/RigLoader.hpp"
#include "runtime/Transform.hpp"

namespace {

std::shared_ptr<const RigData> GameRig() {
    return std::make_shared<const RigData>(RigLoader::Load(std::filesystem::path(GAME_SOURCE_DIR) / "data"));
}

// The pose converted from its angles afresh, bone by bone.
void Reference(const RigData& rig, const Motion& motion, float cycles, float runWeight, float runPhase,
               PoseTargets::Rotations& rotations, float& hipLift) {
    hipLift = MotionLift(motion, cycles);
    for (std::size_t i = 0; i < kBoneCount; ++i) rotations[i] = rt::quatFromEuler(MotionAngles(motion, i, cycles));
    // A weight of zero or less leaves the motion's own pose and lift, so the moment with weight
    // -0.5 must equal the still pose.
    if (runWeight <= 0.0f) return;
    const PoseAngles run = RunAngles(rig.animation.run, runPhase);
    for (std::size_t i = 0; i < kBoneCount; ++i) rotations[i] = rt::nlerp(rotations[i], rt::quatFromEuler(run[i]), runWeight);
    // The lift peaks twice per run cycle: phase 0.25 gives cos(pi) = -1 and the full bobHeight,
    // phase 0.5 gives zero again.
    const float runLift = rig.animation.run.bobHeight * 0.5f * (1.0f - std::cos(2.0f * glm::two_pi<float>() * runPhase));
    hipLift += (runLift - hipLift) * runWeight;
}

// The pointers lead into the rig, which has to outlive the returned list.
std::vector<const Motion*> AllMotions(const RigData& rig) {
    const AnimationTuning& a = rig.animation;
    std::vector<const Motion*> motions{&a.neutral, &a.falling.motion};
    for (const Motion& m : a.idlePoses) motions.push_back(&m);
    for (const Motion& m : a.dances) motions.push_back(&m);
    return motions;
}

struct Moment {
    float cycles;
    float runWeight;
    float runPhase;
};

void ExpectSameAsReference(PoseTargets& targets, const std::shared_ptr<const RigData>& rig, const Motion& motion,
                           const Moment& at) {
    PoseTargets::Rotations cached{}, fresh{};
    // The start values differ so that two lifts left unwritten could not compare equal.
    float cachedLift = -1.0f, freshLift = -2.0f;
    targets.compute(rig, motion, at.cycles, at.runWeight, at.runPhase, cached, cachedLift);
    Reference(*rig, motion, at.cycles, at.runWeight, at.runPhase, fresh, freshLift);
    // Equality is exact, with no tolerance, so float arithmetic done in another order can already
    // fail here.
    EXPECT_EQ(cachedLift, freshLift) << motion.name << " at " << at.cycles;
    for (std::size_t i = 0; i < kBoneCount; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(cached[i][c], fresh[i][c]) << motion.name << " bone " << kBoneNames[i] << " cycles " << at.cycles
                                                 << " run weight " << at.runWeight;
}

}  // namespace

// Every motion of the game's rig, still and blended with the run cycle, over moments that revisit
// motions and run weights (the kept rotations must follow each change).
TEST(PoseTargetsTest, KeptRotationsAreTheOnesConvertedEveryTime) {
    const std::shared_ptr<const RigData> rig = GameRig();
    const std::vector<Moment> moments{
        {0.0f, 0.0f, 0.0f}, {0.37f, 0.0f, 0.2f}, {1.25f, 1.0f, 0.45f}, {2.5f, 1.0f, 0.9f},
        {3.1f, 0.35f, 1.6f}, {3.2f, 0.35f, 1.7f}, {4.0f, 1.0f, 2.3f}, {5.5f, -0.5f, 2.4f},
    };
    PoseTargets targets;
    const std::vector<const Motion*> motions = AllMotions(*rig);
    // Without a motion that has oscillators, the comparison would never cover poses that use them.
    ASSERT_TRUE(std::any_of(motions.begin(), motions.end(), [](const Motion* m) { return !m->oscillators.empty(); }));
    // The second pass returns to each motion after the others have gone through the same instance.
    for (int pass = 0; pass < 2; ++pass)
        for (const Motion* motion : motions)
            for (const Moment& at : moments) ExpectSameAsReference(targets, rig, *motion, at);
}

// A new rig (another run cycle) replaces what was kept from the old one.
TEST(PoseTargetsTest, ANewRigReplacesTheKeptRunCycle) {
    const std::shared_ptr<const RigData> rig = GameRig();
    // A copy is changed, so the first rig keeps its run cycle for the third comparison.
    auto leaning = std::make_shared<RigData>(*rig);
    leaning->animation.run.leanDegrees += 25.0f;
    leaning->animation.run.elbowDegrees -= 30.0f;
    const std::shared_ptr<const RigData> other = leaning;
    PoseTargets targets;
    // Weight 1 blends fully to the run cycle, the part in which the two rigs differ.
    const Moment running{1.5f, 1.0f, 0.3f};
    ExpectSameAsReference(targets, rig, rig->animation.neutral, running);
    ExpectSameAsReference(targets, other, other->animation.neutral, running);
    // Going back checks that the second rig's rotations are replaced in turn.
    ExpectSameAsReference(targets, rig, rig->animation.neutral, running);
}
