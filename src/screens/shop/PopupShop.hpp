#pragma once
// The skin shop popup. Skins are grouped in tabs, each with one roll price: the unlock button
// pays the shown tab's price and rolls a random skin among the tab's locked ones; the bonus
// button rolls for free on the first tab and grants a coin bonus of the first tab's price on
// the others. The reward panel presents the rolled skin or the bonus and pays it on OK.
// Tapping an owned skin equips it. The tabs, their prices and skins come from
// shop.json; the look from ui/popup_shop.json.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/content/RewardRules.hpp"
#include "runtime/Ref.hpp"
#include "screens/shop/ShopTabConfig.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/UIPanel.hpp"

namespace rt {
class Button;
class GreyscaleEffect;
class Label;
}  // namespace rt
class PanelInstance;
class ShopReward;
class Tab;

class PopupShop : public UIPanel {
public:
    // Node names of ui/popup_shop.json. Tab t's header is "Tab<t>", its selected look
    // "Tab<t>Focus", its page "Tab<t>Content"; cell i of the page is "Tab<t>Cell<i>" with its
    // "...Icon", "...Lock" (the lock cover) and "...Frame" (the highlight frame).
    static constexpr const char* kLayout = "popup_shop";
    static std::string TabNode(int tab);
    static std::string TabFocusNode(int tab);
    static std::string TabContentNode(int tab);
    static std::string CellNode(int tab, int cell);

    // Designer-set.
    rt::Ref<rt::Label> money;
    rt::Ref<rt::Label> unlockPrice;
    rt::Ref<rt::Label> addMoneyText;
    std::vector<rt::Ref<Tab>> tabs;
    rt::Ref<rt::Button> unlockButton;
    rt::Ref<rt::Button> bonusButton;
    rt::Ref<rt::GameObject> bonusUnlockText;
    rt::Ref<rt::GameObject> addMoney;
    rt::Ref<rt::Label> bonusWaitText;  // the bonus button's caption while its offer waits
    std::vector<rt::Ref<rt::GreyscaleEffect>> grayScaleEffects;
    rt::Ref<ShopReward> reward;  // presents a rolled skin or the coin bonus

    // The shown shop, none otherwise.
    static PopupShop* Instance();

    // Loads the layout and the tabs and adds the shop's template; a layout lacking a node the
    // tabs need throws a ContentError naming the layout and the node.
    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);
    // Opens the shop when the game has an interface; does nothing otherwise.
    static void Show();

    UI_PANEL GetID() override { return UI_PANEL::PopupShop; }
    void OnAppear(float dismissTimer = 0.0f) override;
    void OnDisappear() override;
    void Bind(const PanelNodes& nodes) override;

    void SelectTab(int32_t tabIndex);
    void UpdateUnlockButton(bool allowTabSelect = true);
    void UnlockRandom();
    void OnBonusButton();
    void UnlockRandomFree();
    void AddMoney();
    void ShowReward();
    void OnShopRewardClaimed();

    int32_t CurrentTab() const { return _currentTab; }
    bool TabSelectAllowed() const { return _selectTabAllow; }

protected:
    void onDestroy() override;
    void update() override;

private:
    Tab* CurrentTabOrNone() const;
    // Both action buttons stop answering while a roll or a reward is under way.
    void BlockActionButtons();
    // The rewarded offer behind the bonus button on the shown tab.
    RewardOffer BonusOffer() const;
    // Greys the bonus button and shows its wait while its offer is not available.
    void ShowBonusAvailability();
    // Records the rolled skin as owned, traced and saved: the roll is then only its showing.
    void RecordUnlock(const Tab& tab);

    std::vector<ShopTabConfig> tabConfigs_;
    PanelButtons buttons_;
    rt::Ref<rt::GreyscaleEffect> bonusGrey_;
    bool _selectTabAllow = true;
    int32_t _currentTab = -1;
};
