/*
 * Runs the win screen from the finished match to the next level. Show stores the match result,
 * opens the panel and passes the kill count through OnAppear to Init, which works out the reward
 * and resets the claim state. Two buttons lead to one payment in Pay, with gotReward shared
 * between them so that one accepted claim settles both. Pay changes and saves the balance before
 * the coin animation starts, and that animation carries the call to NextLevel.
 */
#include "screens/VictoryScreen.hpp"

#include <string>

#include "audio/ZVVibrate.hpp"
#include "core/Database.hpp"
#include "core/GameManager.hpp"
#include "core/content/CodeTexts.hpp"
#include "core/content/StringTable.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/GreyscaleEffect.hpp"
#include "runtime/ui/Label.hpp"
#include "screens/CoinAnimation.hpp"
#include "screens/PopupNoInternet.hpp"
#include "screens/PopupWarning.hpp"
#include "services/AnalyticManager.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"
#include "ui/ShownPanel.hpp"
#include "util/Utils.hpp"

namespace {

using Kind = PanelLayout::NodeKind;

}  // namespace

void VictoryScreen::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    std::vector<PanelLayout::Need> needs = CoinAnimation::Needs();
    needs.insert(needs.end(), {{"ClaimButton", Kind::Button},
                               {"ClaimTripleButton", Kind::Button},
                               {"TripleRewardLabel", Kind::Label},
                               {"ClaimText", Kind::Label},
                               {"ClaimTripleText", Kind::Label},
                               {"LevelLabel", Kind::Label}});
    templates.Add<VictoryScreen>(UI_PANEL::VictoryScreen, PanelLayout::Load(contentDir, "victory_screen"), needs);
}

void VictoryScreen::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    coinAnimation = &CoinAnimation::AddTo(nodes);
    claimBtn = &PanelButtons::Bind(nodes, "ClaimButton");
    claimTripleBtn = &PanelButtons::Bind(nodes, "ClaimTripleButton");
    rewardLb = coinAnimation->rewardCoinTxt.get();
    tripleRewardLb = &nodes.Get<rt::Label>("TripleRewardLabel");
    myGoldLb = coinAnimation->coinTxt.get();
    levelLb = &nodes.Get<rt::Label>("LevelLabel");
    claimLb = &nodes.Get<rt::Label>("ClaimText");
    claimTripleLb = &nodes.Get<rt::Label>("ClaimTripleText");
    claimGrey_ = &claimBtn->gameObject().addComponent<rt::GreyscaleEffect>();
    tripleGrey_ = &claimTripleBtn->gameObject().addComponent<rt::GreyscaleEffect>();
    // The claims belong to the buttons for good, as the layout pairs them.
    buttons_.Wire(*claimBtn, [this] { Claim(); });
    buttons_.Wire(*claimTripleBtn, [this] { ClaimTriple(); });
}

void VictoryScreen::Show(int32_t killCount) {
    // The result is stored ahead of the interface check, so a run without a GUIManager still
    // leaves a win with its kill count and time behind.
    LastMatchResult() = MatchResult{true, killCount, rt::Runtime::current().time().time};
    GUIManager* gui = GUIManager::Existing();
    if (!gui) return;
    VictoryScreen& panel = OpenShown<VictoryScreen>(*gui, UI_PANEL::VictoryScreen);
    panel.OnAppear(killCount);
}

VictoryScreen* VictoryScreen::Instance() { return ShownPanel<VictoryScreen>().get(); }

void VictoryScreen::OnAppear(int32_t killCount) {
    if (Root) Root->setEnabled(true);
    // Init clears gotReward, so running it again on a panel already set up would open the reward
    // to a second payment.
    if (isInited) return;
    UIPanel::OnAppear(0.0f);
    Init(killCount);
}

void VictoryScreen::Init(int32_t killCount) {
    GameManager& gm = *GameManager::Instance();
    const GameData& data = gm.Data;
    gm.Rewards.OnVictory();
    // Seven kills give 7 * 10 + 100 = 170 coins, and the triple label then reads 510; a win
    // without kills still pays 100.
    rewardGold = killCount * kRewardPerKill + kBaseReward;
    currentGold = data.User.Money;
    levelLb->setText(StringTable::Game().Text(code_text::kLevelResult, {{"level", std::to_string(data.User.Level)}}));
    coinAnimation->Init(static_cast<float>(currentGold), static_cast<float>(rewardGold));
    rewardLb->setText(Utils::ToFormatString(rewardGold));
    tripleRewardLb->setText(Utils::ToFormatString(static_cast<int64_t>(rewardGold) * kTripleFactor));
    myGoldLb->setText(Utils::ToFormatString(currentGold));
    gotReward = false;
    timer = kClaimDelay;
    claimBtn->gameObject().setActive(false);
    claimLb->setText(StringTable::Game().Text(code_text::kClaim, {{"amount", Utils::ToFormatString(rewardGold)}}));
    // OnVictory above has already told the gate about this win, so the wait is read after that. An
    // empty text means the offer is ready.
    const std::string wait = gm.Rewards.WaitText(RewardOffer::TripleClaim);
    claimTripleLb->setText(wait.empty() ? StringTable::Game().Text(code_text::kClaimTriple) : wait);
    ShowClaimButton(*claimBtn, claimGrey_, true, true);
    ShowClaimButton(*claimTripleBtn, tripleGrey_, wait.empty(), true);
    ZVVibrate::Haptic(HapticKind::Success);
    AnalyticManager::LogEvent("win_level", "level", std::to_string(data.User.Level));
}

void VictoryScreen::update() {
    timer -= runtime().time().deltaTime;
    // A triple claim made before the delay has run out sets gotReward, which keeps the single
    // button from appearing afterwards.
    if (timer < 0.0f && !gotReward) claimBtn->gameObject().setActive(true);
}

// Look and response are set apart: a waiting triple claim is unlit yet answers, so its press
// reaches ClaimTriple and shows the wait, while after a payment both are off.
void VictoryScreen::ShowClaimButton(rt::Button& button, rt::GreyscaleEffect* grey, bool lit, bool answers) {
    button.interactable = answers;
    if (grey) grey->setEnabled(!lit);
}

void VictoryScreen::Claim() {
    if (gotReward) return;
    Pay("victory");
}

void VictoryScreen::ClaimTriple() {
    if (gotReward) return;
    GameManager& gm = *GameManager::Instance();
    if (!gm.Rewards.Available(RewardOffer::TripleClaim)) {
        PopupWarning::Show(gm.Rewards.WaitText(RewardOffer::TripleClaim));
        return;
    }
    // The offline test comes first and short-circuits, so without a network TakeReward is not
    // called and the offer is not used up.
    if (PopupNoInternet::ShownWhenOffline() || !gm.TakeReward(RewardOffer::TripleClaim)) return;
    AnalyticManager::LogEvent("claim_x3");
    // Raised after the last refusal, so a turned-down press leaves the single amount in place for
    // Claim. Pay reads this field: 170 becomes 510.
    rewardGold *= kTripleFactor;
    Pay("triple");
}

void VictoryScreen::Pay(const char* reason) {
    gotReward = true;
    ShowClaimButton(*claimBtn, claimGrey_, false, false);
    ShowClaimButton(*claimTripleBtn, tripleGrey_, false, false);
    // currentGold is still the balance read in Init, before the payment. With 500 coins and a
    // reward of 170 the counter starts from 500, and DelayBackToMain aims for 670 unless a cap
    // applies.
    coinAnimation->Init(static_cast<float>(currentGold), static_cast<float>(rewardGold));
    GameManager::Instance()->ChangeMoney(rewardGold, reason);
    Database::SaveData();
    // The balance label is the coin counter's own: it counts up as the coins arrive.
    DelayBackToMain();
    ZVVibrate::Haptic(HapticKind::SoftImpact);
}

void VictoryScreen::DelayBackToMain() {
    // The balance the coins count up to is the one paid, also where the balance is capped.
    const int32_t toValue = GameManager::Instance()->Data.User.Money;
    startSequence(coinAnimation->ClaimCoin(toValue, kCoinsToFly, [] { GameManager::Instance()->NextLevel(); }));
}

void VictoryScreen::OnDisappear() {
    UIPanel::OnDisappear();
    ShownPanel<VictoryScreen>().reset();
}
