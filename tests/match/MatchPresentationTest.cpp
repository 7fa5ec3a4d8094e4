// The kill notice and the countdown number as the match's canvas builds them.
#include <gtest/gtest.h>


#include "MatchFixture.hpp"
#include "match/CountDownTimer.hpp"
#include "match/KillNotif.hpp"
#include "runtime/Transform.hpp"
#include "runtime/ui/Label.hpp"

namespace {
using match_test::MatchWorld;

// Returns one-based picture numbers, so a result can be set beside a kill count: an active image
// at index 2 gives {3}. The list is empty when no picture is active.
std::vector<int> shownPictures(const KillNotif& notice) {
    std::vector<int> shown;
    for (size_t i = 0; i < notice.killImages.size(); ++i)
        if (notice.killImages[i]->activeSelf()) shown.push_back(static_cast<int>(i) + 1);
    return shown;
}
}  // namespace

TEST(MatchPresentation, TheKillNoticeShowsThePictureOfTheCountAndFliesIn) {
    MatchWorld world;
    world.Step();
    KillNotif& notice = *KillNotif::Instance();
    ASSERT_EQ(notice.killImages.size(), 5u);
    EXPECT_EQ(notice.Alpha(), 0.0f) << "invisible until the first kill";

    struct Case {
        int kills;
        std::vector<int> shown;
    };
    // One notice goes through all the counts in turn, so each call must also hide the picture of
    // the call before. Counts past the last picture keep the fifth (9 gives {5}), and 0 shows
    // none.
    for (const Case& c : {Case{1, {1}}, Case{3, {3}}, Case{5, {5}}, Case{9, {5}}, Case{0, {}}}) {
        notice.SetKillNotif(c.kills);
        EXPECT_EQ(shownPictures(notice), c.shown) << c.kills << " kills";
    }

    const glm::vec3 start = notice.startTrans->position(), end = notice.endTrans->position();
    notice.SetKillNotif(1);
    EXPECT_EQ(notice.graphicTrans->position(), start);
    world.RunFor(0.3);
    EXPECT_NEAR(notice.Alpha(), 1.0f, 0.02f) << "faded in over 0.3 s";
    world.RunFor(0.5);  // a second kill 0.8 s after the first, while the first fades out
    EXPECT_LT(notice.Alpha(), 1.0f);
    notice.SetKillNotif(2);
    EXPECT_EQ(notice.Alpha(), 0.0f) << "the fade-in starts again from nothing";
    EXPECT_EQ(notice.graphicTrans->position(), start) << "and so does the flight";
    // From here the times run from the second kill: 0.3 s, then 1.05 s, just past the landing,
    // then 1.6 s, just past the end of the fade.
    world.RunFor(0.3);
    EXPECT_NEAR(notice.Alpha(), 1.0f, 0.02f) << "the first fade-out no longer runs";
    world.RunFor(0.75);
    EXPECT_NEAR(glm::distance(notice.graphicTrans->position(), end), 0.0f, 1e-3f) << "landed after 1 s";
    world.RunFor(0.55);
    EXPECT_LT(notice.Alpha(), 0.05f) << "gone 1.5 s after the kill";
}

TEST(MatchPresentation, TheCountdownNumberPopsInFromNothing) {
    MatchWorld world;
    world.Step();
    CountDownTimer* timer = nullptr;
    // The timer is found by its component among the runtime's objects.
    for (const auto& o : world.runtime().objects())
        if (auto* t = o->getComponent<CountDownTimer>()) timer = t;
    ASSERT_NE(timer, nullptr);
    timer->gameObject().setActive(true);
    timer->SetTimer(2);
    EXPECT_EQ(timer->text->text(), "2");
    EXPECT_EQ(timer->transform().localScale(), glm::vec3(0.0f));
    // The pop takes 0.3 s, so 0.15 s is its half time. The further 0.2 s below ends at 0.35 s,
    // past the end of the pop, where the scale must be exactly one.
    world.RunFor(0.15);
    // Sine ease-in: at half time well below half size (1 - cos(pi / 4) = 0.29).
    EXPECT_GT(timer->transform().localScale().x, 0.2f);
    EXPECT_LT(timer->transform().localScale().x, 0.4f);
    world.RunFor(0.2);
    EXPECT_EQ(timer->transform().localScale(), glm::vec3(1.0f));
}
