/*
 * Checks when the runtime calls a component's callbacks, from creation through activation changes
 * and scene loads to destruction, and how transforms convert angles and combine with their
 * parents. Recorder components write "id:callback" lines into a shared log, which the tests
 * compare whole, so both the order and the absence of extra calls count. Time moves only through
 * explicit steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/Runtime.hpp"

namespace {

struct Recorder : rt::Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void note(const char* what) {
        // Callbacks that come before the log is attached are dropped.
        if (log) log->push_back(id + ":" + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

// The object must be active, since the two notes below stand in for callbacks that have already
// run.
Recorder& addRecorder(rt::GameObject& o, std::vector<std::string>& log, std::string id) {
    auto& r = o.addComponent<Recorder>();
    r.log = &log;
    r.id = std::move(id);
    r.note("awake");  // addComponent on an active object awakes at once, before log was set
    r.note("enable");
    return r;
}

}  // namespace

TEST(Lifecycle, OrderFromCreationToDestruction) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still reports onDestroy
    rt::Runtime rt;
    auto& o = rt.createObject("o");
    addRecorder(o, log, "a");
    rt.step(0.1f);
    rt.step(0.1f);
    o.setActive(false);
    rt.step(0.1f);
    // Disable and enable are reported at once, and the object still gets this frame's update
    // before it is removed. Start does not come a second time.
    o.setActive(true);
    rt.destroy(o);
    EXPECT_NE(rt.find("o"), nullptr);  // destruction takes effect at the end of the frame
    rt.step(0.1f);
    EXPECT_EQ(rt.find("o"), nullptr);
    const std::vector<std::string> expected = {"a:awake", "a:enable", "a:start", "a:update", "a:update",
                                               "a:disable", "a:enable", "a:update", "a:disable", "a:destroy"};
    EXPECT_EQ(log, expected);
}

TEST(Lifecycle, CreatedInactiveStartsOnlyWhenActivated) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still reports onDestroy
    rt::Runtime rt;
    rt.templates().add("Bot", [&log](rt::Runtime& r) -> rt::GameObject& {
        auto& o = r.createObject("Bot");
        auto& c = o.addComponent<Recorder>();  // awake waits for the finished tree
        c.log = &log;
        c.id = "bot";
        return o;
    });
    auto& bot = rt.instantiate("Bot");
    // The factory has set the log before awake runs, so these entries are the real callbacks, not
    // notes added by hand.
    EXPECT_EQ(log, (std::vector<std::string>{"bot:awake", "bot:enable"}));
    bot.setActive(false);
    for (int i = 0; i < 3; ++i) rt.step(0.1f);
    EXPECT_EQ(log.size(), 3u);  // disable only: start waits for the match
    bot.setActive(true);
    rt.step(0.1f);
    const std::vector<std::string> expected = {"bot:awake", "bot:enable", "bot:disable", "bot:enable", "bot:start",
                                               "bot:update"};
    EXPECT_EQ(log, expected);
}

// A few objects destroyed among many leave alone, as do many at once: their components hear
// disable and destroy at the end of the frame, and the others run on in their order.
TEST(Lifecycle, DestroyingAFewOrManyRemovesExactlyThose) {
    struct Case {
        int objects;
        std::vector<int> destroyed;
    };
    // The cases take two from the middle in descending order, the first and last, and ten of
    // twelve.
    const Case cases[] = {{40, {17, 3}}, {40, {0, 39}}, {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    for (const Case& c : cases) {
        std::vector<std::string> log;
        rt::Runtime rt;
        std::vector<rt::GameObject*> objects;
        for (int i = 0; i < c.objects; ++i) {
            objects.push_back(&rt.createObject("o" + std::to_string(i)));
            addRecorder(*objects.back(), log, std::to_string(i));
        }
        // Drops the awake and enable entries, leaving only what the two steps report.
        log.clear();
        for (int i : c.destroyed) rt.destroy(*objects[static_cast<size_t>(i)]);
        rt.step(0.1f);
        rt.step(0.1f);
        auto destroyed = [&c](int i) { return std::find(c.destroyed.begin(), c.destroyed.end(), i) != c.destroyed.end(); };
        std::vector<std::string> expected;
        // In the first frame every start comes before any update, and objects marked for
        // destruction still take part.
        for (const char* what : {"start", "update"})
            for (int i = 0; i < c.objects; ++i) expected.push_back(std::to_string(i) + ":" + what);
        // Removal follows the order of the destroy calls, not of creation: 17 goes before 3.
        for (int i : c.destroyed) {
            expected.push_back(std::to_string(i) + ":disable");
            expected.push_back(std::to_string(i) + ":destroy");
        }
        // The second frame reaches only the survivors, still in creation order.
        for (int i = 0; i < c.objects; ++i)
            if (!destroyed(i)) expected.push_back(std::to_string(i) + ":update");
        EXPECT_EQ(log, expected) << c.objects << " objects";
        for (int i = 0; i < c.objects; ++i)
            EXPECT_EQ(rt.find("o" + std::to_string(i)) == nullptr, destroyed(i)) << i;
    }
}

namespace {
struct FixedOnly : rt::Component {
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
};
class LateOnly : public rt::Component {
public:
    int late = 0;

protected:
    void lateUpdate() override { ++late; }
};
}  // namespace

// The frame loop calls the callbacks a component's type overrides, of whatever access.
TEST(Lifecycle, FrameCallbacksAreTheOnesTheTypeOverrides) {
    // Recorder overrides awake, start and others too, but of its callbacks only update counts as a
    // frame hook.
    EXPECT_EQ(rt::kFrameHooks<Recorder>, rt::kUpdateHook);
    EXPECT_EQ(rt::kFrameHooks<FixedOnly>, rt::kFixedUpdateHook);
    EXPECT_EQ(rt::kFrameHooks<LateOnly>, rt::kLateUpdateHook);
    rt::Runtime rt;
    auto& o = rt.createObject("o");
    auto& fixed = o.addComponent<FixedOnly>();
    auto& late = o.addComponent<LateOnly>();
    EXPECT_EQ(fixed.frameHooks(), rt::kFixedUpdateHook);
    for (int i = 0; i < 3; ++i) rt.step(rt.time().fixedDeltaTime);
    EXPECT_EQ(fixed.fixed, 2);  // the first frame's physics step comes before the starts
    // Late updates come after the starts, so the first frame counts as well: three steps, three
    // calls.
    EXPECT_EQ(late.late, 3);
    o.setActive(false);
    // An inactive object gets no frame callbacks, so both counts stay.
    rt.step(rt.time().fixedDeltaTime);
    EXPECT_EQ(fixed.fixed, 2);
    EXPECT_EQ(late.late, 3);
}

TEST(Lifecycle, RefReadsNoneOnceTheObjectIsRemovedAndScenesKeepPersistentObjects) {
    rt::Runtime rt;
    auto& keep = rt.createObject("keep");
    keep.markPersistent();
    auto& drop = rt.createObject("drop");
    auto& child = rt.createObject("child", &drop);
    rt::Ref<rt::GameObject> dropRef(&drop), childRef(&child), keepRef(&keep);
    // The old scene's objects are gone without a further step, and the child goes with its parent.
    rt.loadScene([](rt::Runtime& r) { r.createObject("new"); });
    EXPECT_FALSE(dropRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(keepRef);
    EXPECT_NE(rt.find("new"), nullptr);
}

TEST(Transform, EulerAnglesRoundTripInTheGamesConvention) {
    struct Case {
        glm::vec3 euler;
    };
    // Angles such as 350 and 359 must come back in the 0 to 360 range, not as -10 or -1.
    const Case cases[] = {{{0, 180, 0}}, {{30, 45, 60}}, {{350, 10, 270}}, {{0, 0, 0}}, {{10, 359, 5}}};
    for (const Case& c : cases) {
        const glm::vec3 back = rt::eulerFromQuat(rt::quatFromEuler(c.euler));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.euler[i], 1e-3) << i;
    }
    // Yaw 90 turns the forward axis (+Z) onto +X.
    const glm::vec3 f = rt::quatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-5);
    // Facing -X reads as yaw 270, not -90.
    EXPECT_NEAR(rt::eulerFromQuat(rt::lookRotation({-1, 0, 0})).y, 270.0f, 1e-3);
}

TEST(Transform, WorldPoseThroughParents) {
    rt::Runtime rt;
    auto& parent = rt.createObject("p");
    parent.transform().setLocalPosition({1, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale(glm::vec3(2.0f));
    auto& child = rt.createObject("c", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    // Scale, rotation and translation apply in that order: (0, 0, 1) doubles to (0, 0, 2), yaw 90
    // turns it to (2, 0, 0), and the parent's position makes it (3, 0, 0).
    EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(3, 0, 0)), 0.0f, 1e-5);
    child.transform().setPosition({0, 5, 0});
    EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(0, 5, 0)), 0.0f, 1e-5);
    // Leaving the parent keeps the world pose, so the local position becomes (0, 5, 0) and the
    // inherited scale of 2 moves into the child's own.
    child.setParent(nullptr);
    EXPECT_NEAR(glm::distance(child.transform().localPosition(), glm::vec3(0, 5, 0)), 0.0f, 1e-5);
    EXPECT_NEAR(child.transform().localScale().x, 2.0f, 1e-5);
}
