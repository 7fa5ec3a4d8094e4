/*
 * Presents a coin or item reward and hands it out when the OK button is pressed. ShowMoneyReward
 * and ShowItemReward share one path: Prepare resets the node, the matching look is set, ArmOk
 * wires the claim that fits, and FadeTo brings the group in. The claim applies the reward,
 * dispatches OnClaim and fades out through Hide. _claimable is set by each showing and cleared by
 * the first claim, so one showing pays once.
 */
#include "screens/ShopReward.hpp"

#include <algorithm>

#include "audio/ZVVibrate.hpp"
#include "core/Database.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/Image.hpp"
#include "screens/CoinAnimation.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/PanelNodes.hpp"

namespace {
constexpr std::string_view kRewardNode = "Reward";
constexpr std::string_view kFramesNode = "RewardItemFrames";
}  // namespace

std::vector<PanelLayout::Need> ShopReward::Needs() {
    using Kind = PanelLayout::NodeKind;
    std::vector<PanelLayout::Need> needs{
        {kRewardNode, Kind::CanvasGroup},
        {"RewardOkButton", Kind::Button},
        {"RewardCoin", Kind::Any},
        {"RewardItem", Kind::Image},
        {"RewardItemIcon", Kind::Image},
        {kFramesNode, Kind::Any},
    };
    for (const PanelLayout::Need& need : CoinAnimation::Needs()) needs.push_back(need);
    return needs;
}

ShopReward& ShopReward::AddTo(const PanelNodes& nodes) {
    // CoinAnimation must be added before Bind runs, because Bind looks that component up.
    CoinAnimation::AddTo(nodes);
    auto& reward = nodes.Node(kRewardNode).addComponent<ShopReward>();
    reward.Bind(nodes);
    return reward;
}

void ShopReward::Bind(const PanelNodes& nodes) {
    canvasGroup = &nodes.Get<rt::CanvasGroup>(kRewardNode);
    okButton = &PanelButtons::Bind(nodes, "RewardOkButton");
    coin = &nodes.Node("RewardCoin");
    item = &nodes.Get<rt::Image>("RewardItem");
    itemIcon = &nodes.Get<rt::Image>("RewardItemIcon");
    coinAnimation = &nodes.Get<CoinAnimation>("CoinAnimation");
    // The frames are the images under "RewardItemFrames", in order: the first for tab 0.
    itemContainerSprites.clear();
    for (const rt::Transform* child : nodes.Node(kFramesNode).transform().children()) {
        // Children without an image are skipped, so a tab's index counts images: with an image, a
        // plain node and an image, tab 1 gets the look of the third child.
        if (const auto* image = child->gameObject().getComponent<rt::Image>())
            itemContainerSprites.push_back({image->sprite, image->color});
    }
}

void ShopReward::Prepare() {
    // The end of a fade-out switches the object off, so each showing has to switch it on again.
    gameObject().setActive(true);
    // A fade-out still running from the last claim would hide the new reward.
    if (canvasGroup) {
        runtime().tweens().kill(canvasGroup.get());
        canvasGroup->alpha = 0.0f;
    }
}

void ShopReward::ShowMoneyReward(int32_t reward, std::string_view reason) {
    Prepare();
    if (coin) coin->setActive(true);
    if (item) item->gameObject().setActive(false);
    _claimable = true;
    if (coinAnimation) coinAnimation->Init(static_cast<float>(GM()->Data.User.Money), static_cast<float>(reward));
    _moneyReward = reward;
    reason_ = reason;
    ArmOk(&ShopReward::ClaimMoney);
    FadeTo(1.0f, false);
}

void ShopReward::ShowItemReward(int32_t tabIndex, int32_t id, const rt::Sprite& icon) {
    Prepare();
    if (coin) coin->setActive(false);
    if (item) {
        item->gameObject().setActive(true);
        // A tab without a frame of its own keeps the frame as it is.
        if (tabIndex >= 0 && tabIndex < static_cast<int32_t>(itemContainerSprites.size())) {
            const FrameLook& frame = itemContainerSprites[static_cast<size_t>(tabIndex)];
            item->sprite = frame.sprite;
            item->color = frame.color;
        }
    }
    if (itemIcon) itemIcon->sprite = icon;
    _itemId = id;
    _claimable = true;
    ArmOk(&ShopReward::ClaimItem);
    FadeTo(1.0f, false);
}

void ShopReward::ArmOk(void (ShopReward::*claim)()) {
    if (!okButton) return;
    // The handler holds a reference that it checks and not a bare pointer, so a press after this
    // component is gone does nothing.
    const rt::Ref<ShopReward> self(this);
    okPress_.Wire(*okButton, [self, claim] {
        if (self) (self.get()->*claim)();
    });
}

void ShopReward::ClaimMoney() {
    if (!_claimable) return;
    ZVVibrate::Haptic(HapticKind::RigidImpact);
    // Cleared before anything is paid: the fade-out takes time, and a second press during it then
    // returns at the check above.
    _claimable = false;
    GameManager& gm = *GM();
    // Set up again from the current balance, which may have changed since the reward was shown. It
    // has to come before ChangeMoney, so that the count starts from the amount before the reward.
    if (coinAnimation) coinAnimation->Init(static_cast<float>(gm.Data.User.Money), static_cast<float>(_moneyReward));
    gm.ChangeMoney(_moneyReward, reason_);
    Database::SaveData();
    // The counter flies to the balance actually reached (the balance has a ceiling).
    if (coinAnimation) startSequence(coinAnimation->ClaimCoin(gm.Data.User.Money, kFlyingCoins, nullptr));
    OnClaim.Dispatch();
    Hide();
}

void ShopReward::ClaimItem() {
    if (!_claimable) return;
    ZVVibrate::Haptic(HapticKind::RigidImpact);
    _claimable = false;
    GameManager& gm = *GM();
    // An id outside 0 to kSkinCount - 1 unlocks and saves nothing; the claim still dispatches
    // OnClaim and hides the reward.
    if (_itemId >= 0 && _itemId < kSkinCount) {
        gm.UnlockSkin(static_cast<SKIN>(_itemId));
        // The new skin is also put on, and both changes go into the save before OnChangeSkin is
        // dispatched.
        gm.Data.User.CurrentSkin = static_cast<SKIN>(_itemId);
        Database::SaveData();
        EventGlobalManager::Instance()->OnChangeSkin.Dispatch();
    }
    OnClaim.Dispatch();
    Hide();
}

void ShopReward::Hide() { FadeTo(0.0f, true); }

void ShopReward::FadeTo(float alpha, bool deactivateAtEnd) {
    rt::CanvasGroup* group = canvasGroup.get();
    // Without a group there is nothing to fade, so hiding takes effect at once.
    if (!group) {
        if (deactivateAtEnd) gameObject().setActive(false);
        return;
    }
    // A fade still running would go on writing alpha against the new one.
    runtime().tweens().kill(group);
    const rt::Ref<ShopReward> self(this);
    rt::TweenOptions options;
    if (deactivateAtEnd)
        options.onComplete = [self] {
            if (self) self->gameObject().setActive(false);
        };
    // Starts from the present alpha, so there is no jump: a claim pressed at 0.4 during the
    // fade-in goes from 0.4 to 0, still over the full kFadeSeconds.
    rt::tweenFloat(group, group->lifeToken(), group->alpha, alpha, kFadeSeconds, [group](float a) { group->alpha = a; },
                   std::move(options));
}
