/*
 * Runs the skin shop, from building its tabs to paying for rolls and handing the result to the
 * reward panel. AddTemplate supplies the tab configs, Bind turns them into Tab and ShopButton
 * components, and OnAppear clears what an earlier visit left behind. A roll is planned, paid for
 * and saved first; the animation then runs, and its completion signal leads to ShowReward, whose
 * claim comes back through OnShopRewardClaimed. From the start of a roll or bonus until that claim
 * or the next opening, _selectTabAllow stays false and both action buttons are off.
 */
#include "screens/shop/PopupShop.hpp"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "audio/ZVVibrate.hpp"
#include "core/Database.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "core/MatchTrace.hpp"
#include "core/content/CodeTexts.hpp"
#include "core/content/StringTable.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/GreyscaleEffect.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "screens/CoinAnimation.hpp"
#include "screens/MainScreen.hpp"
#include "screens/PopupNoInternet.hpp"
#include "screens/PopupWarning.hpp"
#include "screens/ShopReward.hpp"
#include "screens/shop/ShopButton.hpp"
#include "screens/shop/ShopTabsReader.hpp"
#include "screens/shop/Tab.hpp"
#include "services/AnalyticManager.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"
#include "ui/ShownPanel.hpp"
#include "util/Utils.hpp"

PopupShop* PopupShop::Instance() { return ShownPanel<PopupShop>().get(); }

namespace {

using Kind = PanelLayout::NodeKind;

constexpr const char* kShopMoney = "CoinBalance";  // also the reward counter's balance
constexpr const char* kUnlockButton = "UnlockButton";
constexpr const char* kUnlockPrice = "UnlockPrice";
constexpr const char* kBonusButton = "BonusButton";
constexpr const char* kBonusUnlockText = "BonusUnlockText";
constexpr const char* kAddMoney = "AddMoney";
constexpr const char* kAddMoneyText = "AddMoneyText";
constexpr const char* kBonusWaitText = "BonusWaitText";
constexpr const char* kCloseButton = "CloseButton";

// Cell 4 of tab 1 gives "Tab1Cell4Icon"; the two helpers below add "Lock" and "Frame" the same
// way. NeedsFor and Bind both use them, so the checked and the bound names cannot drift apart.
std::string IconNode(int tab, int cell) { return PopupShop::CellNode(tab, cell) + "Icon"; }
std::string LockNode(int tab, int cell) { return PopupShop::CellNode(tab, cell) + "Lock"; }
std::string FrameNode(int tab, int cell) { return PopupShop::CellNode(tab, cell) + "Frame"; }

// Every node the shop binds for these tabs. The names are kept alive by `names`.
std::vector<PanelLayout::Need> NeedsFor(const std::vector<ShopTabConfig>& tabs, std::vector<std::string>& names) {
    std::vector<std::pair<std::string, Kind>> wanted{
        {kShopMoney, Kind::Label},         {kUnlockButton, Kind::Button},    {kUnlockPrice, Kind::Label},
        {kBonusButton, Kind::Button},  {kBonusUnlockText, Kind::Any},    {kAddMoney, Kind::Any},
        {kAddMoneyText, Kind::Label},  {kCloseButton, Kind::Button},    {kBonusWaitText, Kind::Label},
    };
    // Each tab adds three nodes and each skin four more, so two tabs of nine skins ask for 9 + 2 *
    // (3 + 9 * 4) = 87 nodes besides the reward panel's.
    for (int t = 0; t < static_cast<int>(tabs.size()); ++t) {
        wanted.emplace_back(PopupShop::TabNode(t), Kind::Button);
        wanted.emplace_back(PopupShop::TabFocusNode(t), Kind::Any);
        wanted.emplace_back(PopupShop::TabContentNode(t), Kind::Any);
        for (int i = 0; i < static_cast<int>(tabs[static_cast<std::size_t>(t)].skins.size()); ++i) {
            wanted.emplace_back(PopupShop::CellNode(t, i), Kind::Button);
            wanted.emplace_back(IconNode(t, i), Kind::Image);
            wanted.emplace_back(LockNode(t, i), Kind::Any);
            wanted.emplace_back(FrameNode(t, i), Kind::Any);
        }
    }
    names.clear();
    // The needs refer to the strings inside `names`. Without the reserve, a growing vector would
    // move its strings, and the characters of short ones usually sit in the string object itself,
    // so earlier needs would point at freed memory.
    names.reserve(wanted.size());
    std::vector<PanelLayout::Need> needs = ShopReward::Needs();
    for (auto& [name, kind] : wanted) {
        names.push_back(std::move(name));
        needs.push_back({names.back(), kind});
    }
    return needs;
}

// The event's rarity value is the tab's index, so reordering the tabs in the config changes what
// the logged numbers mean.
void LogRarity(const char* event, int32_t tab) { AnalyticManager::LogEvent(event, "rarity", std::to_string(tab)); }

}  // namespace

std::string PopupShop::TabNode(int tab) { return fmt::format("Tab{}", tab); }
std::string PopupShop::TabFocusNode(int tab) { return fmt::format("Tab{}Focus", tab); }
std::string PopupShop::TabContentNode(int tab) { return fmt::format("Tab{}Content", tab); }
std::string PopupShop::CellNode(int tab, int cell) { return fmt::format("Tab{}Cell{}", tab, cell); }

void PopupShop::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    auto tabs = std::make_shared<const std::vector<ShopTabConfig>>(ShopTabsReader::Load(contentDir));
    std::shared_ptr<const PanelLayout> layout = PanelLayout::Load(contentDir, kLayout);
    std::vector<std::string> names;  // the needs refer to these names until the layout has checked them
    // The callback has to run before Bind, which builds one Tab per entry of tabConfigs_ and would
    // build none from an empty list.
    templates.Add<PopupShop>(UI_PANEL::PopupShop, std::move(layout), NeedsFor(*tabs, names),
                             [tabs](PopupShop& panel) { panel.tabConfigs_ = *tabs; });
}

void PopupShop::Show() {
    GUIManager* gui = GUIManager::Existing();
    if (!gui) return;
    auto* panel = static_cast<PopupShop*>(gui->NewPanel(UI_PANEL::PopupShop));
    if (!panel) return;
    // Set before OnAppear, so whatever listens to OnOpenShop can already find the shop through
    // Instance.
    ShownPanel<PopupShop>() = panel;
    panel->OnAppear();
}

void PopupShop::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    money = &nodes.Get<rt::Label>(kShopMoney);
    unlockPrice = &nodes.Get<rt::Label>(kUnlockPrice);
    addMoneyText = &nodes.Get<rt::Label>(kAddMoneyText);
    unlockButton = &PanelButtons::Bind(nodes, kUnlockButton);
    bonusButton = &PanelButtons::Bind(nodes, kBonusButton);
    bonusUnlockText = &nodes.Node(kBonusUnlockText);
    addMoney = &nodes.Node(kAddMoney);
    bonusWaitText = &nodes.Get<rt::Label>(kBonusWaitText);
    grayScaleEffects = {&unlockButton->gameObject().addComponent<rt::GreyscaleEffect>()};
    grayScaleEffects.front()->setEnabled(false);
    bonusGrey_ = &bonusButton->gameObject().addComponent<rt::GreyscaleEffect>();
    bonusGrey_->setEnabled(false);
    reward = &ShopReward::AddTo(nodes);

    // The close, tab and cell buttons keep their handlers for good; the cells' own action is
    // their tab's, after the press sound wired here.
    buttons_.Wire(PanelButtons::Bind(nodes, kCloseButton), [this] { Close(); });

    // Entry t is built from entry t of tabConfigs_, and the header handlers select by that same
    // index; clearing first keeps the two lists in step if Bind runs again.
    tabs.clear();
    for (int t = 0; t < static_cast<int>(tabConfigs_.size()); ++t) {
        const ShopTabConfig& config = tabConfigs_[static_cast<std::size_t>(t)];
        rt::Button& header = PanelButtons::Bind(nodes, TabNode(t));
        Tab& tab = header.gameObject().addComponent<Tab>();
        tab.labelFocus = &nodes.Node(TabFocusNode(t));
        tab.content = &nodes.Node(TabContentNode(t));
        tab.price = config.price;
        for (int i = 0; i < static_cast<int>(config.skins.size()); ++i) {
            rt::Button& cellButton = PanelButtons::Bind(nodes, CellNode(t, i));
            ShopButton& cell = cellButton.gameObject().addComponent<ShopButton>();
            cell.outline = &nodes.Node(FrameNode(t, i));
            cell.overlay = &nodes.Node(LockNode(t, i));
            cell.icon = &nodes.Get<rt::Image>(IconNode(t, i));
            cell.button = &cellButton;
            cell.skinConfig = config.skins[static_cast<std::size_t>(i)];
            cell.Init();
            buttons_.Wire(cellButton, nullptr);
            tab.buttons.emplace_back(&cell);
        }
        tab.Init();
        buttons_.Wire(header, [this, t] { SelectTab(t); });
        tabs.emplace_back(&tab);
    }
}

void PopupShop::OnAppear(float) {
    UIPanel::OnAppear(0.0f);
    // Closing the shop in mid-roll leaves this false, and SelectTab further down would then return
    // without doing anything.
    _selectTabAllow = true;
    reward->coinAnimation->updateCoin = false;
    // A reward left unclaimed when the shop closed is not shown again: its skin is owned already,
    // and an unclaimed bonus was never paid.
    reward->gameObject().setActive(false);
    // A roll cut short by closing the shop leaves nothing to finish: its skin was recorded when
    // it started, and the lock covers follow the record.
    for (const rt::Ref<Tab>& tab : tabs) {
        if (!tab) continue;
        tab->StopRoll();
        tab->UpdateItems();
    }
    if (GameManager* gm = GameManager::Instance()) money->setText(Utils::ToFormatString(gm->Data.User.Money));
    if (!tabConfigs_.empty()) addMoneyText->setText(
            StringTable::Game().Text(code_text::kShopBonus, {{"amount", Utils::ToFormatString(tabConfigs_.front().price)}}));
    // No tab has index -1, so this switches them all off and leaves none current; the next call
    // then turns the first on from a known state.
    SelectTab(-1);
    SelectTab(0);
    // The subscription outlasts one visit, so without the clear a second opening of the same panel
    // would run the handler twice for each claim.
    reward->OnClaim.Clear();
    reward->OnClaim.Subscribe(this, &PopupShop::OnShopRewardClaimed);
    buttons_.Wire(*unlockButton, [this] { UnlockRandom(); });
    buttons_.Wire(*bonusButton, [this] { OnBonusButton(); });
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnOpenShop.Dispatch();
}

void PopupShop::SelectTab(int32_t tabIndex) {
    if (!_selectTabAllow) return;
    ZVVibrate::Haptic(HapticKind::RigidImpact);
    _currentTab = tabIndex;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
        if (tabs[static_cast<std::size_t>(i)]) tabs[static_cast<std::size_t>(i)]->SetActive(i == tabIndex);
    if (CurrentTabOrNone()) UpdateUnlockButton(true);
}

void PopupShop::UpdateUnlockButton(bool allowTabSelect) {
    _selectTabAllow = allowTabSelect;
    const Tab* tab = CurrentTabOrNone();
    if (!tab) return;
    unlockPrice->setText(Utils::ToFormatString(tab->price));
    const GameManager* gm = GameManager::Instance();
    // A balance equal to the price is enough: 500 coins against a price of 500 leave 0. Without a
    // GameManager nothing counts as affordable.
    const bool affordable = gm && gm->Data.User.Money >= tab->price;
    unlockButton->interactable = affordable && tab->HasItemToUnlock();
    bonusButton->interactable = true;
    for (const rt::Ref<rt::GreyscaleEffect>& effect : grayScaleEffects)
        if (effect) effect->setEnabled(!unlockButton->interactable);
    ShowBonusAvailability();
}

RewardOffer PopupShop::BonusOffer() const { return _currentTab == 0 ? RewardOffer::FreeRoll : RewardOffer::CoinBonus; }

void PopupShop::ShowBonusAvailability() {
    const GameManager* gm = GameManager::Instance();
    const std::string wait = gm ? gm->Rewards.WaitText(BonusOffer()) : std::string();
    // One of the three captions is on at a time: a non-empty wait shows the wait text, otherwise
    // the first tab shows the free roll and the others the coin bonus.
    bonusUnlockText->setActive(wait.empty() && _currentTab == 0);
    addMoney->setActive(wait.empty() && _currentTab != 0);
    bonusWaitText->gameObject().setActive(!wait.empty());
    // update comes here each frame while the shop is idle, so the label is touched just when the
    // wording changes.
    if (bonusWaitText->text() != wait) bonusWaitText->setText(wait);
    // A waiting offer still answers a press, to say how long it waits.
    if (bonusGrey_) bonusGrey_->setEnabled(!wait.empty());
}

void PopupShop::update() {
    // The wait counts down while the shop is open; nothing to follow while a roll or reward is on.
    if (_selectTabAllow && CurrentTabOrNone()) ShowBonusAvailability();
}

void PopupShop::UnlockRandom() {
    Tab* tab = CurrentTabOrNone();
    GameManager* gm = GameManager::Instance();
    if (!tab || !gm || !tab->HasItemToUnlock()) return;
    // The button is greyed when the balance is short; a press that reaches here anyway pays nothing.
    if (gm->Data.User.Money < tab->price) return;
    // The roll is drawn before any coins move: RecordUnlock needs the planned item, and a refused
    // plan leaves the balance as it was.
    if (!tab->PlanRoll()) return;
    // ShowReward and OnShopRewardClaimed look up the current tab again when they run, so switching
    // tabs in mid-roll would point them at the wrong one.
    _selectTabAllow = false;
    reward->coinAnimation->updateCoin = false;
    gm->ChangeMoney(-static_cast<int64_t>(tab->price), "shop");
    money->setText(Utils::ToFormatString(gm->Data.User.Money));
    RecordUnlock(*tab);
    // This refresh greys the unlock button by the new balance but also turns the bonus button on,
    // so BlockActionButtons has to follow it. With 700 coins and a price of 500, the 200 left show
    // as too little.
    UpdateUnlockButton(false);
    BlockActionButtons();
    tab->OnRandomComplete.Clear();
    tab->OnRandomComplete.Subscribe(this, &PopupShop::ShowReward);
    startSequence(tab->UnlockRandom());
    LogRarity("unlock_random_skin", _currentTab);
}

void PopupShop::OnBonusButton() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (!gm->Rewards.Available(BonusOffer())) {
        PopupWarning::Show(gm->Rewards.WaitText(BonusOffer()));
        return;
    }
    // Only rewarded offers need the network.
    if (PopupNoInternet::ShownWhenOffline()) return;
    if (_currentTab != 0)
        AddMoney();
    else
        UnlockRandomFree();
}

void PopupShop::UnlockRandomFree() {
    Tab* tab = CurrentTabOrNone();
    // Planning comes before TakeReward, so a tab with no locked skin left does not use up the free
    // roll.
    if (!tab || !tab->HasItemToUnlock() || !tab->PlanRoll()) return;
    if (!GameManager::Instance()->TakeReward(RewardOffer::FreeRoll)) return;
    _selectTabAllow = false;
    RecordUnlock(*tab);
    BlockActionButtons();
    tab->OnRandomComplete.Clear();
    tab->OnRandomComplete.Subscribe(this, &PopupShop::ShowReward);
    startSequence(tab->UnlockRandom());
    LogRarity("unlock_random_skin_ads", _currentTab);
}

void PopupShop::AddMoney() {
    if (tabConfigs_.empty()) return;
    if (!GameManager::Instance()->TakeReward(RewardOffer::CoinBonus)) return;
    _selectTabAllow = false;
    BlockActionButtons();
    // No coins are added here: the offer is taken now, and the reward panel pays once its OK is
    // pressed. The object is switched on first because OnAppear left it inactive.
    reward->gameObject().setActive(true);
    reward->ShowMoneyReward(tabConfigs_.front().price, "bonus");
    AnalyticManager::LogEvent("watch_ads_to_claim_money");
}

// Runs when the roll's completion signal fires. The skin is owned and saved by then, so closing
// the shop before this point does not lose it.
void PopupShop::ShowReward() {
    const Tab* tab = CurrentTabOrNone();
    if (!tab || !tab->unlockItem) return;
    const ShopButton& item = *tab->unlockItem;
    reward->gameObject().setActive(true);
    reward->ShowItemReward(_currentTab, static_cast<int32_t>(item.skinConfig.ID), item.icon->sprite);
}

void PopupShop::OnShopRewardClaimed() {
    if (Tab* tab = CurrentTabOrNone()) tab->UpdateItems();
    // Lifts what the roll or bonus blocked: tabs can change again and the bonus button answers.
    // The unlock button stays off if the balance is short or the tab has no locked skin left.
    UpdateUnlockButton(true);
}

void PopupShop::OnDisappear() {
    UIPanel::OnDisappear();
    runtime().time().timeScale = 1.0f;
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnCloseShop.Dispatch();
    // The balance behind the shop shows what the shop left.
    if (MainScreen* main = MainScreen::Instance()) main->UpdateText();
    ShownPanel<PopupShop>().reset();
}

void PopupShop::onDestroy() {
    // The slot is cleared just when it still names this panel, so destroying an old shop does not
    // hide one opened after it.
    if (ShownPanel<PopupShop>() == this) ShownPanel<PopupShop>().reset();
}

Tab* PopupShop::CurrentTabOrNone() const {
    // The sign is tested before the cast to size_t below, which would turn -1 into a huge index.
    if (_currentTab < 0 || _currentTab >= static_cast<int32_t>(tabs.size())) return nullptr;
    return tabs[static_cast<std::size_t>(_currentTab)].get();
}

// UpdateUnlockButton is what lets the buttons answer again, either after a claim or through
// SelectTab(0) when the shop next opens.
void PopupShop::BlockActionButtons() {
    // The grey look stays as the last refresh left it: it tells whether the tab is affordable.
    unlockButton->interactable = false;
    bonusButton->interactable = false;
}

void PopupShop::RecordUnlock(const Tab& tab) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !tab.unlockItem) return;
    const SKIN skin = tab.unlockItem->skinConfig.ID;
    gm->UnlockSkin(skin);
    gm->TraceEvent("skin_unlock", {{"skin", SkinName(skin)}, {"tab", _currentTab}});
    // Paid coins and the skin they bought reach storage together, before the roll is shown.
    Database::SaveData();
}
