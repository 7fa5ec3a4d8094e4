/*
 * Drives one page of skin cells: its reveal, the choice of a skin and the roll for a locked one.
 * PlanRoll settles the winner and the highlight steps first, and UnlockRandom only plays them
 * back. _actionAllow stays false from the plan until the roll ends or StopRoll runs, which blocks
 * both selecting and planning. Ownership is read from the cells each time, so nothing here caches
 * it.
 */
#include "screens/shop/Tab.hpp"

#include <glm/vec3.hpp>

#include "audio/ZVVibrate.hpp"
#include "core/Database.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Transform.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/ui/Button.hpp"
#include "screens/shop/ShopButton.hpp"

void Tab::Init() {
    _actionAllow = true;
    for (const rt::Ref<ShopButton>& cell : buttons) {
        ShopButton* target = cell.get();
        if (!target || !target->button) continue;
        // The handler keeps plain pointers, so the tab and the cell must outlive the last click.
        target->button->addClickHandler([this, target] { SelectItem(target); });
    }
}

void Tab::SetActive(bool enable) {
    if (enable) {
        // Selecting the shown tab again lets its reveal finish: stopping it would leave the
        // cells not yet popped in at scale 0.
        if (_isShow) return;
        // A reveal begun before the tab was hidden may still be running; it must not pop cells
        // alongside the new one.
        stopAllSequences();
        startSequence(OnEnableAnimation());
        return;
    }
    _isShow = false;
    if (labelFocus) labelFocus->setActive(false);
    if (content) content->setActive(false);
    for (const rt::Ref<ShopButton>& cell : buttons)
        if (cell) cell->SetOutline(false);
}

rt::Sequence Tab::OnEnableAnimation() {
    if (_isShow) co_return;
    _isShow = true;
    if (labelFocus) labelFocus->setActive(true);
    if (content) content->setActive(true);
    MarkEquipped();
    rt::TweenManager& tweens = runtime().tweens();
    for (const rt::Ref<ShopButton>& cell : buttons) {
        if (!cell) continue;
        // All cells shrink before the first one pops, or later cells would show at full size while
        // waiting their turn. Killing old tweens keeps them from overwriting the zero scale.
        cell->transform().setLocalScale(glm::vec3(0.0f));
        tweens.kill(&cell->transform());
    }
    for (const rt::Ref<ShopButton>& cell : buttons) {
        if (!cell) continue;
        rt::Transform* t = &cell->transform();
        // A pop takes 0.25 + 0.15 = 0.4 s and a new one starts every 0.08 s, so about five cells
        // move at once.
        rt::tweenLocalScale(*t, glm::vec3(kPopScale), kPopUpSeconds,
                            {.onComplete = [t] { rt::tweenLocalScale(*t, glm::vec3(1.0f), kPopDownSeconds); }});
        co_await rt::seconds(kPopStagger);
    }
}

bool Tab::HasItemToUnlock() const {
    for (const rt::Ref<ShopButton>& cell : buttons)
        if (cell && !cell->Owned()) return true;
    return false;
}

void Tab::UpdateItems() {
    for (const rt::Ref<ShopButton>& cell : buttons)
        if (cell) cell->UpdateStatus();
}

void Tab::MarkEquipped() {
    const GameManager* gm = GameManager::Instance();
    for (const rt::Ref<ShopButton>& cell : buttons)
        if (cell) cell->SetOutline(gm && cell->Owned() && cell->skinConfig.ID == gm->Data.User.CurrentSkin);
}

void Tab::SelectItem(ShopButton* btn) {
    if (!_actionAllow || !btn || !btn->Owned()) return;
    ZVVibrate::Haptic(HapticKind::RigidImpact);
    for (const rt::Ref<ShopButton>& cell : buttons)
        if (cell) cell->SetOutline(cell.get() == btn);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Set before the save and the dispatch, so the saved record and the listeners both see the new
    // skin.
    gm->Data.User.CurrentSkin = btn->skinConfig.ID;
    // A skin put on is something the player would mind losing: it is stored at once.
    Database::SaveData();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnChangeSkin.Dispatch();
}

bool Tab::PlanRoll() {
    if (!_actionAllow) return false;
    std::vector<ShopButton*> locked;
    for (const rt::Ref<ShopButton>& cell : buttons) {
        if (!cell) continue;
        cell->SetOutline(false);
        if (!cell->Owned()) locked.push_back(cell.get());
    }
    if (locked.empty()) return false;
    _actionAllow = false;
    candidates_ = std::move(locked);
    highlights_.clear();
    // Each highlight differs from the one before; the first never falls on the first
    // candidate. A single candidate is chosen at once.
    int previous = 0;
    // With a single candidate the search for a pick other than 0 would never end, so no steps are
    // drawn and previous stays 0.
    if (candidates_.size() > 1) {
        rt::Random& random = runtime().random();
        const int count = static_cast<int>(candidates_.size());
        float interval = kRollFirstWait;
        // The waits grow as in UnlockRandom: 0.02, 0.023, 0.02645 and so on. The 22nd step waits
        // about 0.38 s and the next would pass 0.4, so a roll has 22 steps and lasts about 2.75 s.
        do {
            int pick = random.range(0, count);
            while (pick == previous) pick = random.range(0, count);
            previous = pick;
            highlights_.push_back(pick);
            interval *= kRollSlowdown;
        } while (interval < kRollLastWait);
    }
    // The last highlight is the winner, so the frame stops on the skin already chosen.
    unlockItem = candidates_[static_cast<std::size_t>(previous)];
    planned_ = true;
    return true;
}

rt::Sequence Tab::UnlockRandom() {
    if (!planned_ && !PlanRoll()) co_return;
    // The plan is used up at the start. A second call during the roll then finds no plan, and
    // PlanRoll refuses because _actionAllow is false.
    planned_ = false;
    if (highlights_.empty()) unlockItem->SetOutline(true);
    float interval = kRollFirstWait;
    for (const int step : highlights_) {
        for (std::size_t i = 0; i < candidates_.size(); ++i)
            candidates_[i]->SetOutline(static_cast<int>(i) == step);
        ZVVibrate::Haptic(HapticKind::RigidImpact);
        co_await rt::seconds(interval);
        interval *= kRollSlowdown;
    }
    ZVVibrate::Haptic(HapticKind::Success);
    // Released before the dispatch, so a listener may already select a skin or plan the next roll.
    _actionAllow = true;
    OnRandomComplete.Dispatch();
}

void Tab::StopRoll() {
    _actionAllow = true;
    // Without this, a plan that was never played would be replayed by the next UnlockRandom.
    planned_ = false;
}
