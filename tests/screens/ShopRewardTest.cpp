/*
 * Drives the reward panel on its own, built from the reward_host layout, and checks what a claim
 * pays, saves, signals and animates. A test shows a coin or skin reward, steps frames, clicks OK,
 * then compares the game data in memory, the stored copy, the signal log and the panel's labels.
 * Payment and saving happen inside the click, while the fade, the count-up and the coin pulses
 * need stepped frames. The last test checks the node names that a host layout must supply.
 */
#include "screens/ShopReward.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "RewardFixture.hpp"
#include "core/Database.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/content/ContentError.hpp"
#include "core/MatchTrace.hpp"
#include "screens/GiftButton.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/Image.hpp"
#include "screens/CoinAnimation.hpp"

namespace {

class ShopRewardTest : public RewardFixture {
protected:
    // The base fixture has already built the nodes by the time AddTo binds the panel to them. Both
    // signals write into one shared list, so a test can compare the order of claim and skin change
    // as well as their counts.
    ShopRewardTest() : reward(ShopReward::AddTo(*nodes)) {
        log.order = &order;
        reward.OnClaim.Subscribe(&log, &SignalLog::Claim);
        EventGlobalManager::Instance()->OnChangeSkin.Subscribe(&log, &SignalLog::SkinChange);
    }
    void PressOk() { nodes->Get<rt::Button>("RewardOkButton").click(); }
    float Alpha() { return nodes->Get<rt::CanvasGroup>("Reward").alpha; }
    bool Shown() { return nodes->Node("Reward").activeSelf(); }
    // Reads the stored data back instead of the live copy, so a change that was made but not saved
    // shows up. With nothing stored, the failure is recorded and defaults stand in for the empty
    // optional.
    GameData Saved() {
        const auto stored = Database::LoadData();
        EXPECT_TRUE(stored);
        return stored.value_or(GameData());
    }

    ShopReward& reward;
    std::vector<std::string> order;
    SignalLog log;
};

TEST_F(ShopRewardTest, CoinRewardPaysOnceSavesAndCountsTheBalanceUp) {
    gm().Data.User.Money = 250;
    reward.ShowMoneyReward(1000);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(nodes->Node("RewardCoin").activeSelf());
    EXPECT_FALSE(nodes->Node("RewardItem").activeSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Run(0.5f);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
    EXPECT_EQ(Text("CoinBalance"), "250");
    EXPECT_EQ(Text("CoinRewardAmount"), "1,000");

    PressOk();
    PressOk();  // the second press, while the panel fades out, pays nothing
    EXPECT_EQ(gm().Data.User.Money, 1250) << "paid at once";
    EXPECT_EQ(Saved().User.Money, 1250) << "and saved at once";
    EXPECT_EQ(log.claims, 1);
    // One pulse and one button sound for two presses: the ignored press is silent as well as
    // unpaid.
    EXPECT_EQ(Felt(rt::HapticStyle::RigidImpact), 1);
    EXPECT_EQ(world.backend().effects(), (std::vector<std::string>{"button"})) << "the press is heard";
    EXPECT_FALSE(reward.Claimable());

    std::vector<std::string> balances{Text("CoinBalance")};
    double reachedAt = -1.0;
    for (int frame = 1; frame <= 120; ++frame) {
        Step();
        // Frame 31 is about 0.517 s after the claim, the first step clearly past the 0.5 s fade.
        if (frame == 31) {
            EXPECT_EQ(Text("CoinRewardAmount"), "") << "the reward counted down to nothing within 0.5 s";
            EXPECT_FALSE(Shown()) << "faded out and hidden after 0.5 s";
        }
        // Only changes are stored, so a balance that jumped would leave two entries, 250 and
        // 1,250, and fail the size check below.
        if (Text("CoinBalance") != balances.back()) balances.push_back(Text("CoinBalance"));
        if (Text("CoinBalance") == "1,250" && reachedAt < 0.0) reachedAt = frame * kDt;
    }
    EXPECT_EQ(balances.front(), "250");
    EXPECT_GT(balances.size(), 5u) << "the balance counts up through values, it does not jump";
    EXPECT_EQ(balances.back(), "1,250");
    // 1.4 s is frame 84 at 60 frames a second; the tolerance allows three frames either way.
    EXPECT_NEAR(reachedAt, 1.4, 0.05) << "first arrival at 0.9 s, then 0.5 s of count-up";
    EXPECT_EQ(Felt(rt::HapticStyle::LightImpact), 10) << "the coins land on the counter outside the faded panel";
    // The click goes straight to the button although the panel is hidden by now, so the spent
    // claim itself has to refuse it.
    PressOk();
    EXPECT_EQ(gm().Data.User.Money, 1250);
}

TEST_F(ShopRewardTest, SkinRewardShowsTheTabFrameAndEquipsBeforeTellingTheOwner) {
    const int32_t skin = static_cast<int32_t>(SKIN::SANTA);
    reward.ShowItemReward(2, skin, rt::Sprite{"skin_frost"});
    EXPECT_FALSE(nodes->Node("RewardCoin").activeSelf());
    ASSERT_TRUE(nodes->Node("RewardItem").activeSelf());
    const rt::Image& frame = nodes->Get<rt::Image>("RewardItem");
    EXPECT_EQ(frame.color, nodes->Get<rt::Image>("RewardFrameTab2").color) << "the frame of tab 2";
    EXPECT_EQ(nodes->Get<rt::Image>("RewardItemIcon").sprite.picture, "skin_frost");
    Run(0.5f);

    PressOk();
    PressOk();
    EXPECT_EQ(gm().Data.User.SkinStatus.at(static_cast<size_t>(skin)), 1);
    EXPECT_EQ(gm().Data.User.CurrentSkin, SKIN::SANTA);
    // The exact list also proves that the second press sent neither signal again.
    EXPECT_EQ(order, (std::vector<std::string>{"skin", "claim"})) << "the skin goes on before the owner hears of it";
    const GameData saved = Saved();
    EXPECT_EQ(saved.User.SkinStatus.at(static_cast<size_t>(skin)), 1);
    EXPECT_EQ(saved.User.CurrentSkin, SKIN::SANTA);
    EXPECT_EQ(gm().Data.User.Money, 0) << "a skin reward pays no coins";
    Run(0.6f);
    EXPECT_FALSE(Shown());
}

TEST_F(ShopRewardTest, EachShowArmsOnlyItsOwnClaim) {
    gm().Data.User.Money = 10;
    reward.ShowItemReward(0, static_cast<int32_t>(SKIN::VEST), rt::Sprite{"skin_dawn"});
    reward.ShowMoneyReward(300, "bonus");  // replaces the skin reward before OK
    PressOk();
    // 10 + 300 = 310. The skin reward was armed first, so a claim left over from it would show up
    // as a skin change or a second claim.
    EXPECT_EQ(gm().Data.User.Money, 310);
    EXPECT_NE(gm().Data.User.CurrentSkin, SKIN::VEST);
    EXPECT_EQ(log.skinChanges, 0);
    EXPECT_EQ(log.claims, 1);
}

TEST_F(ShopRewardTest, ShowingAgainWhileFadingOutKeepsTheNewRewardOnScreen) {
    reward.ShowMoneyReward(100);
    Run(0.5f);
    PressOk();
    Run(0.25f);
    // The new reward arrives halfway through the 0.5 s fade-out. The following second outlasts the
    // rest of that fade, so a fade still running would have hidden the panel by then.
    reward.ShowItemReward(1, static_cast<int32_t>(SKIN::JASON), rt::Sprite{"skin_ember"});
    Run(1.0f);
    EXPECT_TRUE(Shown()) << "the old fade-out no longer hides the panel";
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
    EXPECT_TRUE(reward.Claimable());
}

TEST_F(ShopRewardTest, ATabWithoutAFrameKeepsTheFrameAsItIs) {
    const glm::vec4 before = nodes->Get<rt::Image>("RewardItem").color;
    // No frame belongs to tab 7. The tab number affects just the look: the skin is still equipped
    // on OK.
    reward.ShowItemReward(7, static_cast<int32_t>(SKIN::JASON), rt::Sprite{"skin_ember"});
    EXPECT_EQ(nodes->Get<rt::Image>("RewardItem").color, before);
    PressOk();
    EXPECT_EQ(gm().Data.User.CurrentSkin, SKIN::JASON);
}

TEST_F(ShopRewardTest, CoinPaymentsAreTracedWithTheOwnersReason) {
    const std::filesystem::path dir = MakeTempFolder("reward_trace");
    {
        // The inner scope ends the trace before its file is read back, and the game manager's
        // pointer is cleared first so that it does not outlive the trace.
        MatchTrace trace;
        std::string error;
        ASSERT_TRUE(trace.Open(dir / "trace.jsonl", error)) << error;
        gm().trace = &trace;
        gm().Data.User.Money = 40;
        reward.ShowMoneyReward(1000);
        PressOk();
        // No frame is stepped since the first claim, so showing again is enough to arm a new one.
        // The balance runs 40 + 1000 = 1040, then 1040 + 200 = 1240.
        reward.ShowMoneyReward(200, "bonus");
        PressOk();
        gm().trace = nullptr;
    }
    std::ifstream in(dir / "trace.jsonl");
    std::vector<std::string> events;
    // Cuts off whatever precedes the event key, so the comparison does not depend on it. A line
    // without that key would make substr throw.
    for (std::string line; std::getline(in, line);) events.push_back(line.substr(line.find("\"event\"")));
    EXPECT_EQ(events, (std::vector<std::string>{
                          R"("event":"coins","amount":1000,"balance":1040,"reason":"gift"})",
                          R"("event":"coins","amount":200,"balance":1240,"reason":"bonus"})",
                      }));
    std::filesystem::remove_all(dir);
}

// A host may hold the reward panel, its coin counter and the gift button in one file.
TEST(RewardNodeContract, NamesAreDistinctAndAHostLackingOneStopsTheStart) {
    std::set<std::string_view> names;
    // Both lists go into one set, so a name used twice fails whether the clash is within one part
    // or between the two.
    for (const auto& needs : {ShopReward::Needs(), GiftButton::Needs()})
        for (const PanelLayout::Need& need : needs) EXPECT_TRUE(names.insert(need.node).second) << need.node;

    const auto host = PanelLayout::Load(TestLayoutsDir(), "test_panel");
    try {
        host->Require(ShopReward::Needs());
        FAIL() << "a layout without the reward's nodes passed";
    } catch (const ContentError& e) {
        // The message has to name both the layout file and the absent node, so that a broken
        // layout can be found from the error alone.
        EXPECT_NE(std::string(e.what()).find("ui/test_panel.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"Reward\""), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(PanelLayout::Load(TestLayoutsDir(), "reward_host")->Require(ShopReward::Needs()));
    EXPECT_NO_THROW(PanelLayout::Load(TestLayoutsDir(), "reward_host")->Require(GiftButton::Needs()));
}

}  // namespace
