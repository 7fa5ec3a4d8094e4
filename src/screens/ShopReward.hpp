#pragma once
// The reward panel: fades in with a coin amount or an unlocked skin, waits for its OK button,
// then pays (coins into the balance, or the skin into the owned list and onto the character),
// saves the record, tells its owner through OnClaim and fades out.
//
// It lives inside its host's layout (see Needs for the nodes): the component sits on the node
// "Reward", whose canvas group fades. Its coin counter is a CoinAnimation bound from the same
// layout.
#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/SKIN.hpp"
#include "core/Signal.hpp"
#include "core/ZVBehaviour.hpp"
#include "runtime/Ref.hpp"
#include "runtime/Sprite.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/PanelLayout.hpp"

namespace rt {
class Button;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace rt
class CoinAnimation;
class PanelNodes;

class ShopReward : public ZVBehaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int32_t kFlyingCoins = 10;

    // The frame picture of a skin reward for one shop tab.
    struct FrameLook {
        rt::Sprite sprite;
        glm::vec4 color{1.0f};
    };

    // The nodes a host layout must hold, the coin counter's included.
    static std::vector<PanelLayout::Need> Needs();
    // Adds the coin counter on "CoinAnimation" and this component on "Reward" of a built
    // layout, and binds both.
    static ShopReward& AddTo(const PanelNodes& nodes);

    rt::Ref<rt::Button> okButton;
    rt::Ref<rt::CanvasGroup> canvasGroup;
    rt::Ref<rt::GameObject> coin;      // shown for a coin reward
    rt::Ref<rt::Image> item;           // the frame of a skin reward
    rt::Ref<rt::Image> itemIcon;       // the skin's icon inside the frame
    std::vector<FrameLook> itemContainerSprites;  // indexed by the shop tab
    rt::Ref<CoinAnimation> coinAnimation;
    // Dispatched after a reward has been paid.
    Signal OnClaim;

    // Binds the nodes; the coin counter must already be on its node.
    void Bind(const PanelNodes& nodes);
    // Shows a coin reward; `reason` names the payment in the coins trace (gift, bonus).
    void ShowMoneyReward(int32_t reward, std::string_view reason = "gift");
    // Shows the skin `id` in the frame of shop tab `tabIndex`.
    void ShowItemReward(int32_t tabIndex, int32_t id, const rt::Sprite& icon);
    // The OK button's handlers, one at a time; a press after the reward was paid does nothing.
    void ClaimMoney();
    void ClaimItem();
    // Fades out, then deactivates the panel's object.
    void Hide();

    bool Claimable() const { return _claimable; }

private:
    void Prepare();
    void FadeTo(float alpha, bool deactivateAtEnd);
    void ArmOk(void (ShopReward::*claim)());

    bool _claimable = false;
    int32_t _moneyReward = 0;
    int32_t _itemId = static_cast<int32_t>(SKIN::NONE);
    std::string reason_ = "gift";
    PanelButtons okPress_;  // the OK button's one handler, replaced by each reward shown
};
