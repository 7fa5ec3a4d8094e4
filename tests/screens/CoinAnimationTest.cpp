/*
 * Checks the coin flight that carries a reward into the balance, by stepping a runtime and reading
 * the labels, the haptic count and the flying objects. A test calls Init with the balance and the
 * reward, then Fly, which runs the sequence from ClaimCoin on a separate runner object. Launches
 * and the final wait belong to that sequence, while launched coins finish by themselves and the
 * first arrival starts the count-up. The last test overlaps several payouts and expects the latest
 * balance to win.
 */
#include "screens/CoinAnimation.hpp"

#include <gtest/gtest.h>

#include "RewardFixture.hpp"
#include "runtime/Transform.hpp"
#include "util/Utils.hpp"

namespace {

class CoinAnimationTest : public RewardFixture {
protected:
    // The base fixture is constructed first, so nodes already holds the layout that the animation
    // binds to.
    CoinAnimationTest() : coins(CoinAnimation::AddTo(*nodes)) {}

    // Starts the flight on a runner of its own, as a screen starts it on itself.
    void Fly(int32_t toValue, int32_t count) {
        runner.startSequence(coins.ClaimCoin(toValue, count, [this] { completedAt = Elapsed(); }));
    }
    // Runtime seconds since StartClock, or since the runtime began if a test never calls it.
    double Elapsed() { return world.runtime().time().time - startTime; }
    void StartClock() { startTime = runtime().time().time; }

    CoinAnimation& coins;
    // Kept apart from the animation's own object so that a test can deactivate the runner and
    // leave the coins alone.
    rt::Component& runner = runtime().createObject("Runner").addComponent<rt::Component>();
    double startTime = 0.0;
    // Negative means that the completion callback has not run.
    double completedAt = -1.0;
};

TEST_F(CoinAnimationTest, LabelsFollowTheValuesOnlyWhileUpdating) {
    EXPECT_FALSE(coins.updateCoin) << "idle until Init";
    coins.Init(1234567.0f, 0.0f);
    Step();
    EXPECT_EQ(Text("CoinBalance"), "1,234,567");
    EXPECT_EQ(Text("CoinRewardAmount"), "") << "a reward of exactly 0 shows nothing, not 0";

    coins.Init(250.7f, 1000.0f);
    EXPECT_EQ(Text("CoinRewardAmount"), "1,000") << "Init writes the reward at once";
    Step();
    EXPECT_EQ(Text("CoinBalance"), "250") << "truncated toward zero";

    coins.updateCoin = false;
    Fly(1250, 10);
    // Ten coins complete after 2.0 s, so by 2.5 s the value has settled and only the labels can
    // lag behind.
    Run(2.5f);
    EXPECT_FLOAT_EQ(coins.ShownMoney(), 1250.0f);
    EXPECT_EQ(Text("CoinBalance"), "250") << "the labels stop following once updateCoin is false";
    EXPECT_EQ(Text("CoinRewardAmount"), "1,000");
}

TEST_F(CoinAnimationTest, TenCoinsFlyOneAfterAnotherAndCountTheBalanceUpOnce) {
    coins.Init(100.0f, 50.0f);
    StartClock();
    Fly(150, 10);
    EXPECT_EQ(coins.CoinsInFlight(), 1) << "the first coin leaves at once";

    // Counts the frames in which the value leaves exactly 100. A second count-up from the old
    // balance would raise this to 2, or make the value fall and break the check that it never
    // counts down.
    int countUpStarts = 0;
    float lastShown = coins.ShownMoney();
    std::vector<std::string> balances;
    double firstArrival = -1.0;
    const rt::RectTransform& icon = nodes->Get<rt::RectTransform>("CoinIcon");
    float largestIconScale = 1.0f;
    // Long enough for everything: the tenth coin leaves at 0.45 s and lands near 1.35 s, and
    // completion follows at 2.0 s.
    while (Elapsed() < 2.5) {
        Step();
        const float shown = coins.ShownMoney();
        EXPECT_GE(shown, lastShown) << "the balance never counts down";
        if (shown > lastShown && lastShown == 100.0f) ++countUpStarts;
        lastShown = shown;
        if (balances.empty() || balances.back() != Text("CoinBalance")) balances.push_back(Text("CoinBalance"));
        // The first light pulse marks the first arrival, since each landing coin gives one.
        if (firstArrival < 0.0 && Felt(rt::HapticStyle::LightImpact) > 0) firstArrival = Elapsed();
        // Sampled in every frame, because the icon is back at scale 1 by the end of the loop.
        largestIconScale = std::max(largestIconScale, icon.transform().localScale().x);
        // Picks the one frame nearest 0.47 s. By then the last coin has left (9 x 0.05 = 0.45 s)
        // and the first is still on its way until 0.9 s, so all ten are in flight.
        if (std::abs(Elapsed() - 0.47) < kDt / 2) {
            EXPECT_EQ(coins.CoinsInFlight(), 10) << "all launched by 0.45 s";
        }
    }
    EXPECT_NEAR(firstArrival, 0.9, 0.05) << "0.5 s to the scatter point, 0.1 s pause, 0.3 s to the icon";
    EXPECT_NEAR(completedAt, 2.0, 0.02) << "ten waits of 0.05 s (one after each launch), then the final 1.5 s";
    EXPECT_EQ(countUpStarts, 1);
    EXPECT_EQ(Felt(rt::HapticStyle::LightImpact), 10) << "one light pulse per arriving coin";
    EXPECT_EQ(Text("CoinBalance"), "150");
    EXPECT_GT(balances.size(), 5u) << "the balance counts up in steps, it does not jump";
    EXPECT_EQ(Text("CoinRewardAmount"), "") << "the reward counts down to nothing";
    EXPECT_FLOAT_EQ(nodes->Node("CoinReward").transform().localScale().x, 0.0f) << "the reward display shrank away";
    EXPECT_GT(largestIconScale, 1.05f) << "the icon pulses on arrival";
    EXPECT_FLOAT_EQ(icon.transform().localScale().x, 1.0f) << "and settles back";
    EXPECT_EQ(coins.CoinsInFlight(), 0);
    EXPECT_EQ(ObjectsNamed("FlyingCoin"), 0) << "arrived coins are destroyed";
}

TEST_F(CoinAnimationTest, CoinsScatterInsideTheBoxBeforeFlyingToTheIcon) {
    coins.Init(0.0f, 10.0f);
    Fly(10, 1);
    Run(0.55f);  // the first coin waits at its scatter point until 0.6 s
    const glm::vec2 a = nodes->Get<rt::RectTransform>("CoinScatterMin").canvasPosition();
    const glm::vec2 b = nodes->Get<rt::RectTransform>("CoinScatterMax").canvasPosition();
    rt::GameObject* coin = runtime().find("FlyingCoin");
    ASSERT_NE(coin, nullptr);
    const glm::vec2 p = coin->getComponent<rt::RectTransform>()->canvasPosition();
    // The two markers may be any opposite corners of the box, hence min and max. Half a unit of
    // slack absorbs float error.
    EXPECT_GE(p.x, std::min(a.x, b.x) - 0.5f);
    EXPECT_LE(p.x, std::max(a.x, b.x) + 0.5f);
    EXPECT_GE(p.y, std::min(a.y, b.y) - 0.5f);
    EXPECT_LE(p.y, std::max(a.y, b.y) + 0.5f);
    // Brings the time to 0.9 s, the moment of arrival: 0.5 s out, 0.1 s waiting and 0.3 s to the
    // icon. The coin must still exist here for its position to be read.
    Run(0.35f);
    ASSERT_EQ(runtime().find("FlyingCoin"), coin) << "still vanishing at the icon";
    const glm::vec2 target = nodes->Get<rt::RectTransform>("CoinIcon").canvasPosition();
    const glm::vec2 arrived = coin->getComponent<rt::RectTransform>()->canvasPosition();
    EXPECT_NEAR(arrived.x, target.x, 0.5f);
    EXPECT_NEAR(arrived.y, target.y, 0.5f);
}

// The count-up hangs on an arrival and not on the target value, so the balance stays at 100
// although 150 is passed. With no launches there are no 0.05 s waits, which leaves only the final
// 1.5 s.
TEST_F(CoinAnimationTest, NoCoinsMeansNoCountUpAndCompletionAfterTheFinalWait) {
    coins.Init(100.0f, 50.0f);
    StartClock();
    Fly(150, 0);
    Run(2.0f);
    EXPECT_EQ(ObjectsNamed("FlyingCoin"), 0);
    EXPECT_FLOAT_EQ(coins.ShownMoney(), 100.0f) << "no arrival, no count-up";
    EXPECT_NEAR(completedAt, 1.5, 0.02);
}

TEST_F(CoinAnimationTest, StoppingTheRunnerStopsLaunchesButLaunchedCoinsLand) {
    coins.Init(0.0f, 100.0f);
    Fly(100, 10);
    Run(0.2f);
    // No coin can land within 0.2 s, so the number in flight equals the number launched so far.
    const int launched = coins.CoinsInFlight();
    runner.gameObject().setActive(false);
    Run(2.0f);
    EXPECT_LT(launched, 10);
    EXPECT_EQ(Felt(rt::HapticStyle::LightImpact), launched) << "launched coins finish their flight";
    // The full target is reached even with fewer coins, because one arrival is enough to start the
    // count-up.
    EXPECT_FLOAT_EQ(coins.ShownMoney(), 100.0f);
    EXPECT_LT(completedAt, 0.0) << "the final wait is never reached";
}

}  // namespace

// Payouts that overlap, as a host makes them: the counter restarts from the balance before each
// payout and flies to the balance after it. Whichever flight's coin lands first, the count-up
// ends on the balance paid last, also when a payout comes after an earlier count-up has ended.
TEST_F(CoinAnimationTest, OverlappingPayoutsEndOnTheLatestBalance) {
    struct Case {
        const char* name;
        std::vector<float> gaps;  // seconds from one payout to the next
        int32_t coins;
    };
    // The gaps are placed around the first landing at 0.9 s: before it, just before it, during the
    // count-up and after its end.
    const Case cases[] = {
        {"three bonuses 0.6 s apart (an old coin lands first)", {0.6f, 0.6f}, 10},
        {"a second payout just before the first lands", {0.85f}, 10},
        {"a second payout while the first counts up", {1.1f}, 10},
        {"a second payout after the first count-up ended", {1.6f}, 10},
        {"payouts every frame", {kDt, kDt, kDt, kDt}, 10},
        {"single coins, 0.3 s apart", {0.3f, 0.3f, 0.3f}, 1},
    };
    constexpr int32_t kStart = 100;
    constexpr int32_t kPay = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t balance = kStart;
        // Puts the counter back to the starting balance and lets it settle, since all cases share
        // one animation.
        coins.Init(static_cast<float>(balance), 0.0f);
        Run(2.5f);
        // Init must see the balance before the payout and Fly the one after it, so the addition
        // stands between them. Each gap adds one payout to the first: two gaps give three, and 100
        // + 3 x 300 ends at 1000.
        auto pay = [&] {
            coins.Init(static_cast<float>(balance), static_cast<float>(kPay));
            balance += kPay;
            Fly(balance, c.coins);
        };
        pay();
        for (float gap : c.gaps) {
            Run(gap);
            pay();
        }
        float largest = 0.0f;
        for (int frame = 0; frame < 150; ++frame) {
            Step();
            // Watches for overshoot after the last payout, which the final value alone would not
            // reveal.
            largest = std::max(largest, coins.ShownMoney());
        }
        EXPECT_EQ(coins.CoinsInFlight(), 0);
        EXPECT_FLOAT_EQ(coins.ShownMoney(), static_cast<float>(balance));
        EXPECT_EQ(Text("CoinBalance"), Utils::ToFormatString(balance));
        EXPECT_LE(largest, static_cast<float>(balance)) << "never shows more than was paid";
    }
}
