/*
 * Runs the continue offer of a lost level, from the countdown to the player's choice. Show opens
 * the panel and OnAppear hands canRevive to Init, which sets remain, the value that drives the
 * rest: update counts it down and, once it is no longer above 0, swaps the revive button for retry
 * and skip. Revive goes through the reward gate to the play screen, Retry asks for the main
 * screen, and SkipLevel waits before BackToMain moves to the next level.
 */
#include "screens/ReviveScreen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/GreyscaleEffect.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "screens/PlayScreen.hpp"
#include "screens/PopupNoInternet.hpp"
#include "screens/PopupWarning.hpp"
#include "services/AnalyticManager.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"
#include "ui/ShownPanel.hpp"

namespace {

using Kind = PanelLayout::NodeKind;
constexpr const char* kBackToMainCall = "BackToMain";

}  // namespace

void ReviveScreen::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    templates.Add<ReviveScreen>(UI_PANEL::ContinueScreen, PanelLayout::Load(contentDir, "continue_screen"),
                                {{"ReviveButton", Kind::Button},
                                 {"RetryButton", Kind::Button},
                                 {"SkipButton", Kind::Button},
                                 {"TimeBar", Kind::Image},
                                 {"CountdownLabel", Kind::Label},
                                 {"ReviveIcon", Kind::Any},
                                 {"ReviveText", Kind::Label},
                                 {"ReviveWaitText", Kind::Label}});
}

void ReviveScreen::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    ReviveBtn = &PanelButtons::Bind(nodes, "ReviveButton");
    RetryBtn = &PanelButtons::Bind(nodes, "RetryButton");
    SkipBtn = &PanelButtons::Bind(nodes, "SkipButton");
    timeRemainBar = &nodes.Get<rt::Image>("TimeBar");
    countdownLb = &nodes.Get<rt::Label>("CountdownLabel");
    reviveIcon = &nodes.Node("ReviveIcon");
    reviveLb = &nodes.Get<rt::Label>("ReviveText");
    reviveWaitLb = &nodes.Get<rt::Label>("ReviveWaitText");
    // The effect is not part of the layout's needs: it is added here, and ShowReviveAvailability
    // relies on it being there.
    reviveGrey_ = &ReviveBtn->gameObject().addComponent<rt::GreyscaleEffect>();
}

void ReviveScreen::Show(bool canRevive) {
    GUIManager* gui = GUIManager::Existing();
    if (!gui) return;
    ReviveScreen& panel = OpenShown<ReviveScreen>(*gui, UI_PANEL::ContinueScreen);
    panel.OnAppear(canRevive);
}

ReviveScreen* ReviveScreen::Instance() { return ShownPanel<ReviveScreen>().get(); }

// A bool argument picks this overload; a float picks the base's, which does not run this Init.
void ReviveScreen::OnAppear(bool canRevive) {
    // ProgressNext switches Root off on a skip, so it is switched on again here, ahead of the
    // early return.
    if (Root) Root->setEnabled(true);
    if (isInited) return;
    UIPanel::OnAppear(0.0f);
    Init(canRevive);
}

void ReviveScreen::RegisterEvent() {
    UIPanel::RegisterEvent();
    buttons_.Wire(*ReviveBtn, [this] { Revive(); });
    buttons_.Wire(*RetryBtn, [this] { Retry(); });
    buttons_.Wire(*SkipBtn, [this] { SkipLevel(); });
}

void ReviveScreen::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    buttons_.UnwireAll();
}

void ReviveScreen::Init(bool canRevive) {
    // -1 stands for no offer: update never counts down, the label shows 0, and retry and skip are
    // there from the start.
    remain = canRevive ? kReviveSeconds : -1.0f;
    timeRemainBar->fillAmount = canRevive ? 1.0f : 0.0f;
    ShowChoices(canRevive);
    ShowCountdown();
    ShowReviveAvailability();
    AnalyticManager::LogEvent("Varo_lose_level", "level", std::to_string(GameManager::Instance()->Data.User.Level));
}

void ReviveScreen::update() {
    // The frame in which remain passes 0 still ends in this branch, so the buttons swap on the
    // next update. From 0.01 with a 0.02 s frame, remain becomes -0.01 and both bar and label show
    // 0; ShowChoices(false) follows one update later.
    if (remain > 0.0f) {
        remain -= runtime().time().deltaTime;
        // The last frame may overshoot below 0: the bar is then empty.
        timeRemainBar->fillAmount = std::max(0.0f, remain / kReviveSeconds);
        ShowCountdown();
        ShowReviveAvailability();
        return;
    }
    ShowChoices(false);
}

void ReviveScreen::ShowReviveAvailability() {
    const GameManager* gm = GameManager::Instance();
    // An empty wait means the revive can be taken; without a game manager it counts as ready.
    const std::string wait = gm ? gm->Rewards.WaitText(RewardOffer::Revive) : std::string();
    reviveIcon->setActive(wait.empty());
    reviveLb->gameObject().setActive(wait.empty());
    reviveWaitLb->gameObject().setActive(!wait.empty());
    // This runs on each frame of the countdown, so the label is written only when its text
    // changes.
    if (reviveWaitLb->text() != wait) reviveWaitLb->setText(wait);
    // A waiting revive still answers a press, to say how long it waits.
    reviveGrey_->setEnabled(!wait.empty());
}

void ReviveScreen::ShowChoices(bool reviveOffered) {
    ReviveBtn->gameObject().setActive(reviveOffered);
    RetryBtn->gameObject().setActive(!reviveOffered);
    SkipBtn->gameObject().setActive(!reviveOffered);
}

void ReviveScreen::ShowCountdown() {
    // Rounded up, so 0 appears only when the offer is over: 5.0 and 4.01 show 5, 4.0 shows 4 and
    // 0.2 shows 1.
    const int seconds = remain > 0.0f ? static_cast<int>(std::ceil(remain)) : 0;
    const std::string text = std::to_string(seconds);
    if (countdownLb->text() != text) countdownLb->setText(text);
}

void ReviveScreen::Revive() {
    // The revive is a rewarded offer: rationed by the reward gate, and it needs the network.
    GameManager& gm = *GameManager::Instance();
    if (!gm.Rewards.Available(RewardOffer::Revive)) {
        PopupWarning::Show(gm.Rewards.WaitText(RewardOffer::Revive));
        return;
    }
    // The order matters: when offline, the notice opens and the short circuit skips TakeReward, so
    // no reward is used up. If either check fails, this screen stays and its countdown goes on.
    if (PopupNoInternet::ShownWhenOffline() || !gm.TakeReward(RewardOffer::Revive)) return;
    // Opening the play screen closes this one; the match goes on as it stood.
    PlayScreen::Show();
}

void ReviveScreen::Retry() {
    // Nothing stands behind a retry or a skip: both work offline.
    if (Gui && Gui->ShowMainScreen) Gui->ShowMainScreen();
}

void ReviveScreen::SkipLevel() {
    // A second press while the skip is under way would skip a second level.
    if (isInvoking(kBackToMainCall)) return;
    // Scheduled under the same name that the check above asks for; the two must stay equal for the
    // second press to be caught.
    invoke(kBackToMainCall, kSkipDelay, [this] { BackToMain(); });
}

void ReviveScreen::BackToMain() {
    ProgressNext();
    // Raises the level, saves it and opens the main screen with the next level.
    GameManager::Instance()->NextLevel();
}

void ReviveScreen::ProgressNext() {
    if (Root) Root->setEnabled(false);
}

void ReviveScreen::OnDisappear() {
    UIPanel::OnDisappear();
    ShownPanel<ReviveScreen>().reset();
}
