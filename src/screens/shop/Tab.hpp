#pragma once
// One tab of the skin shop: its header's selected look, its page of skin cells and its roll
// price. Its roll highlights locked skins one after another, slowing down until it stops on
// the chosen one.
#include <cstdint>
#include <vector>

#include "core/Signal.hpp"
#include "core/ZVBehaviour.hpp"
#include "runtime/Ref.hpp"
#include "runtime/Sequence.hpp"

class ShopButton;

class Tab : public ZVBehaviour {
public:
    // The page's cells pop in one after another: up to this scale, then back to 1.
    static constexpr float kPopScale = 1.15f;
    static constexpr float kPopUpSeconds = 0.25f;
    static constexpr float kPopDownSeconds = 0.15f;
    static constexpr float kPopStagger = 0.08f;
    // The roll's highlight first waits kRollFirstWait, each wait kRollSlowdown times longer than
    // the one before; the roll stops once the next wait would reach kRollLastWait.
    static constexpr float kRollFirstWait = 0.02f;
    static constexpr float kRollSlowdown = 1.15f;
    static constexpr float kRollLastWait = 0.4f;

    // Designer-set.
    rt::Ref<rt::GameObject> labelFocus;  // the header's selected look
    rt::Ref<rt::GameObject> content;     // the page with the skin cells
    std::vector<rt::Ref<ShopButton>> buttons;
    int32_t price = 0;

    // Dispatched when a roll has stopped on its skin (unlockItem).
    Signal OnRandomComplete;
    ShopButton* unlockItem = nullptr;

    // Wires every cell's button to SelectItem; run once when the tab is built.
    void Init();
    void SetActive(bool enable);
    rt::Sequence OnEnableAnimation();
    bool HasItemToUnlock() const;
    void UpdateItems();
    // Frames the equipped skin's cell, and only it.
    void MarkEquipped();
    // Equips an owned skin (saved at once); ignored for a locked skin and during a roll.
    void SelectItem(ShopButton* btn);

    // Chooses the roll's skin among the locked ones (unlockItem) and the highlights leading to
    // it, so the shop can record the purchase before the roll is shown. False, with nothing
    // changed, when no skin is locked or a roll is running.
    bool PlanRoll();
    // The roll: plays the planned highlights (planning first when nothing is planned), then
    // dispatches OnRandomComplete. Run it on the shop, so changing tabs never stops it.
    rt::Sequence UnlockRandom();
    // Forgets a roll whose sequence was stopped before its end (the shop was closed).
    void StopRoll();

    bool IsShown() const { return _isShow; }
    bool ActionAllowed() const { return _actionAllow; }

private:
    bool _isShow = false;
    bool _actionAllow = true;
    bool planned_ = false;
    std::vector<ShopButton*> candidates_;
    std::vector<int> highlights_;  // indices into candidates_, one per roll step
};
