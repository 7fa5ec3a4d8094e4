/*
 * Runs the hub between matches on the game manager's data. AddTemplate registers the layout with
 * the nodes it needs, Bind fills the pointers and adds the reward and gift components, and
 * RegisterEvent connects the buttons. Show opens the panel and calls OnAppear, whose Init writes
 * the labels and prepares the level. A gift runs from OpenGift through the reward panel's claim to
 * OnGiftClaimed, and Delay later stops the coin counter.
 */
#include "screens/MainScreen.hpp"

#include "audio/ZVVibrate.hpp"
#include "core/Database.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "match/GameController.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/ui/Label.hpp"
#include "screens/CoinAnimation.hpp"
#include "screens/GiftButton.hpp"
#include "screens/PlayScreen.hpp"
#include "screens/PopupNoInternet.hpp"
#include "screens/PopupSetting.hpp"
#include "screens/PopupWarning.hpp"
#include "screens/ScreenTexts.hpp"
#include "screens/ShopReward.hpp"
#include "screens/shop/PopupShop.hpp"
#include "services/AnalyticManager.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelNodes.hpp"
#include "ui/ShownPanel.hpp"

namespace {
constexpr const char* kMainLayout = "main_screen";
constexpr const char* kMainLevel = "LevelLabel";
constexpr const char* kMainMoney = "CoinBalance";
constexpr const char* kVibrateOn = "VibrateOn";
constexpr const char* kVibrateOff = "VibrateOff";
constexpr const char* kPlay = "PlayButton";
constexpr const char* kVibrate = "VibrateButton";
constexpr const char* kShop = "ShopButton";
constexpr const char* kSetting = "SettingButton";
// Has to match the node name used by GiftButton, whose Needs puts this button on the list of
// required nodes.
constexpr const char* kGift = "GiftButton";
constexpr const char* kDelayCall = "Delay";
constexpr float kDelaySeconds = 2.0f;  // after a claim, the coin counter keeps following for this long
}  // namespace

MainScreen* MainScreen::Instance() { return ShownPanel<MainScreen>().get(); }

void MainScreen::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    using Kind = PanelLayout::NodeKind;
    std::vector<PanelLayout::Need> needs{{kMainLevel, Kind::Label},  {kMainMoney, Kind::Label}, {kVibrateOn, Kind::Any},
                                         {kVibrateOff, Kind::Any}, {kPlay, Kind::Button},     {kVibrate, Kind::Button},
                                         {kShop, Kind::Button},    {kSetting, Kind::Button}};
    for (const auto& extra : {ShopReward::Needs(), GiftButton::Needs()}) needs.insert(needs.end(), extra.begin(), extra.end());
    // Loaded once and captured by value, so a bad gift file fails while the templates are set up
    // and not when the screen opens.
    const GiftLook look = GiftLook::Load(contentDir);
    templates.Add<MainScreen>(UI_PANEL::MainScreen, PanelLayout::Load(contentDir, kMainLayout), needs,
                              [look](MainScreen& panel) { panel.giftLook_ = look; });
}

void MainScreen::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    levelLabel = &nodes.Get<rt::Label>(kMainLevel);
    money = &nodes.Get<rt::Label>(kMainMoney);
    vibrateOn = &nodes.Node(kVibrateOn);
    vibrateOff = &nodes.Node(kVibrateOff);
    reward = &ShopReward::AddTo(nodes);
    GiftButton::AddTo(nodes, giftLook_);
    play_ = &PanelButtons::Bind(nodes, kPlay);
    vibrate_ = &PanelButtons::Bind(nodes, kVibrate);
    shop_ = &PanelButtons::Bind(nodes, kShop);
    setting_ = &PanelButtons::Bind(nodes, kSetting);
    // GiftButton::AddTo binds this node as well but keeps no button pointer; this one is for
    // RegisterEvent to wire.
    gift_ = &PanelButtons::Bind(nodes, kGift);
}

void MainScreen::Show() {
    auto* panel = static_cast<MainScreen*>(GUIManager::Instance()->NewPanel(UI_PANEL::MainScreen));
    // Set before OnAppear, so anything Init triggers can already find the screen through Instance.
    ShownPanel<MainScreen>() = panel;
    panel->OnAppear();
}

void MainScreen::OnAppear(float) {
    // Without this check a repeated call would have the level prepared twice. The timer argument
    // is ignored and the base gets 0.
    if (isInited) return;
    UIPanel::OnAppear(0.0f);
    Init();
}

void MainScreen::Init() {
    UpdateText();
    // The icons follow the saved setting on every opening, so they never show a stale state.
    ShowVibration(GM()->Data.Setting.Haptic == 1);
    GameController::Instance()->Init(GM()->Data.User.Level);
}

void MainScreen::UpdateText() {
    const UserData& user = GM()->Data.User;
    money->setText(CoinText(user.Money));
    levelLabel->setText(LevelTitle(user.Level));
}

void MainScreen::StartGame() {
    // A true result ends the start here, with the hub still open.
    if (PopupNoInternet::ShownWhenOffline()) return;
    PlayScreen::Show();
    GameController::Instance()->StartGame();
    // Closing comes last, so nothing here uses the panel after that.
    Close();
}

void MainScreen::ShowVibration(bool on) {
    vibrateOn->setActive(on);
    vibrateOff->setActive(!on);
}

void MainScreen::SwitchVibrate() {
    // A reference into the game data, so the save and the listeners below see the new value.
    int32_t& haptic = GM()->Data.Setting.Haptic;
    // Only 1 counts as on: 1 becomes 0, and any other value becomes 1.
    haptic = haptic == 1 ? 0 : 1;
    ShowVibration(haptic == 1);
    Database::SaveData();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnUpdateSetting.Dispatch();
    ZVVibrate::Haptic(HapticKind::MediumImpact);
}

void MainScreen::OpenShop() { PopupShop::Show(); }

void MainScreen::OpenSetting() { PopupSetting::Show(); }

void MainScreen::OpenGift() {
    GameManager& gm = *GM();
    // GiftButton refreshes this flag once a second, so it can trail the play time slightly. A
    // press in that gap has zero or less remaining and is told "0:01"; with 89.5 seconds left the
    // message says "1:30".
    if (!gm.claimGift) {
        PopupWarning::Show(GiftButton::ReadyIn(gm.rewardTime - gm.Data.User.PlayTime));
        return;
    }
    reward->gameObject().setActive(true);
    reward->ShowMoneyReward(kGiftCoins, "gift");
    // Only this screen's gift handler answers the claim.
    reward->OnClaim.Clear();
    // The subscription is made anew on each opening. Without the Clear, a second opening would
    // leave two, and one claim would run OnGiftClaimed twice.
    reward->OnClaim.Subscribe(this, &MainScreen::OnGiftClaimed);
}

void MainScreen::OnGiftClaimed() {
    // The claimGift flag is left alone: the next GiftButton refresh sees the ratio below 1, clears
    // it and returns to the idle look.
    GM()->Data.User.PlayTime = 0.0f;  // the gift's countdown starts over
    Database::SaveData();             // so a restart cannot offer the claimed gift again
    invoke(kDelayCall, kDelaySeconds, [this] { Delay(); });
    AnalyticManager::LogEvent("claim_online_gift");
}

void MainScreen::Delay() { reward->coinAnimation->updateCoin = false; }

// Wired here and dropped in UnregisterEvent, so presses reach the screen only while its events are
// registered. The pointers come from Bind, which must have run.
void MainScreen::RegisterEvent() {
    UIPanel::RegisterEvent();
    buttons_.Wire(*play_, [this] { StartGame(); });
    buttons_.Wire(*vibrate_, [this] { SwitchVibrate(); });
    buttons_.Wire(*shop_, [this] { OpenShop(); });
    buttons_.Wire(*setting_, [this] { OpenSetting(); });
    buttons_.Wire(*gift_, [this] { OpenGift(); });
}

void MainScreen::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    buttons_.UnwireAll();
}

void MainScreen::OnDisappear() {
    UIPanel::OnDisappear();
    // Instance reads this slot, so it has to be emptied when the screen goes.
    ShownPanel<MainScreen>().reset();
}
