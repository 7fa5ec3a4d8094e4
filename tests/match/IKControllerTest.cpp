/*
 * Builds a backdrop figure from the rig data, steps the runtime in fixed frames and reads back the
 * look-at weight and position that the figure's animator holds. The fixture sets up a fresh figure
 * and a target object for each test, and time passes only through its frame runner. One test
 * writes the controller's fields directly and steps once. The other hands it a finder callback and
 * watches the switch-on at two seconds, then the head's turn.
 */
#include "match/IKController.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <string_view>

#include "match/character/CharacterBuilder.hpp"
#include "match/character/RigLoader.hpp"
#include "runtime/Animator.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

namespace {

constexpr float kIkFrame = 0.02f;

// Depth-first search that tries the node itself before its children, so the first match in child
// order wins. Returns null when no name matches.
rt::Transform* FindNamed(rt::Transform& t, std::string_view name) {
    if (t.gameObject().name == name) return &t;
    for (rt::Transform* child : t.children())
        if (rt::Transform* found = FindNamed(*child, name)) return found;
    return nullptr;
}

class IKControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig_ = RigLoader::Load(std::filesystem::path(GAME_SOURCE_DIR) / "data");
        BackdropFigure figure;
        figure.position = {0.0f, 0.0f, 10.0f};
        figure.scale = 2.0f;
        figure.look.name = "Watcher";
        rt::GameObject& root = BuildBackdropFigure(runtime_, rig_, figure);
        ik_ = root.getComponentInChildren<IKController>();
        ASSERT_NE(ik_, nullptr);
        animator_ = ik_->gameObject().getComponent<rt::Animator>();
        ASSERT_NE(animator_, nullptr);
        target_ = &runtime_.createObject("Player");
        target_->transform().setLocalPosition({10.0f, 3.0f, 4.0f});
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime_.step(kIkFrame);
    }
    // Looked up again on each call and dereferenced unchecked, so the rig must have a node named
    // "head" at or below the controller.
    rt::Transform& Head() const { return *FindNamed(ik_->transform(), "head"); }

    rt::Runtime runtime_{5};
    RigData rig_;
    IKController* ik_ = nullptr;
    rt::Animator* animator_ = nullptr;
    rt::GameObject* target_ = nullptr;
};

TEST_F(IKControllerTest, LookAtPassByState) {
    struct Case {
        const char* what;
        bool ikActive;
        bool lookObj;
        float weight;
        glm::vec3 position;
    };
    const glm::vec3 before{9.0f, 9.0f, 9.0f};
    // The 0.5 and `before` expected in the second row are the values seeded ahead of the step, so
    // that row passes only if the controller writes neither.
    const Case cases[] = {
        {"off: no look-at", false, true, 0.0f, before},
        {"on without a target: nothing changes", true, false, 0.5f, before},
        {"on with a target: full weight at its position", true, true, 1.0f, {10.0f, 3.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        ik_->ikActive = c.ikActive;
        ik_->lookObj = c.lookObj ? target_ : nullptr;
        animator_->lookAtWeight = 0.5f;
        animator_->lookAtPosition = before;
        Run(1);
        EXPECT_FLOAT_EQ(animator_->lookAtWeight, c.weight) << c.what;
        EXPECT_EQ(animator_->lookAtPosition, c.position) << c.what;
    }
}

TEST_F(IKControllerTest, FindsThePlayerTwoSecondsAfterStartAndTurnsTheHead) {
    ik_->playerFinder = [this] { return target_; };
    // 99 frames of 0.02 s stop just short of two seconds; the two frames run later reach 2.02 s.
    // Neither check sits on exactly 2.00 s, where rounding could tip it.
    Run(99);  // 1.98 s
    EXPECT_FALSE(ik_->ikActive);
    EXPECT_FALSE(ik_->lookObj);
    EXPECT_FLOAT_EQ(animator_->lookAtWeight, 0.0f);
    // Measured while the head is still at rest and reused after the turn, so both dot products are
    // cosines against the same direction.
    const glm::vec3 toTarget = glm::normalize(target_->transform().position() - Head().position());
    const float facingBefore = glm::dot(Head().forward(), toTarget);

    Run(2);
    EXPECT_TRUE(ik_->ikActive);
    EXPECT_EQ(ik_->lookObj.get(), target_);
    EXPECT_FLOAT_EQ(animator_->lookAtWeight, 1.0f);

    // The figure faces -z; the target stands ahead of it and to one side, within the head's reach.
    Run(50);
    EXPECT_GT(glm::dot(Head().forward(), toTarget), facingBefore + 0.3f);
    target_->transform().setLocalPosition({-3.0f, 2.0f, 1.0f});
    Run(1);
    EXPECT_EQ(animator_->lookAtPosition, glm::vec3(-3.0f, 2.0f, 1.0f));
}

}  // namespace
