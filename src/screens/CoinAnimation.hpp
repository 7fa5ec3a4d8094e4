#pragma once
// The coin counter with its flying coins. It shows a balance and a reward amount; on request it
// scatters coins copied from a template, flies them one after another into the balance's coin
// icon, pulses the icon on every arrival and counts the balance up to its new value.
//
// It lives inside its host's layout (see Needs for the nodes). The component sits on the node
// "CoinAnimation", and the flying coins are created as children of that node: place it where
// nothing fades it out while coins fly (after the host's reward panel, stretched over the screen)
// so the coins are drawn on top. A flying coin is built from the template's image and size (the
// template's children are not copied).
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"
#include "ui/PanelLayout.hpp"

namespace rt {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace rt
class PanelNodes;

class CoinAnimation : public rt::Component {
public:
    // Timings of the flight, seconds.
    static constexpr float kRewardShrinkSeconds = 0.5f;
    static constexpr float kCoinGrowSeconds = 0.3f;
    static constexpr float kScatterSeconds = 0.5f;
    static constexpr float kPauseAtScatterSeconds = 0.1f;
    static constexpr float kFlyToIconSeconds = 0.3f;
    static constexpr float kLaunchSpreadSeconds = 0.5f;  // the launches are spread over this time
    static constexpr float kFinalWaitSeconds = 1.5f;
    static constexpr float kCountUpSeconds = 0.5f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseHalfSeconds = 0.05f;
    static constexpr float kCoinVanishSeconds = 0.1f;

    // The nodes a host layout must hold.
    static std::vector<PanelLayout::Need> Needs();
    // Adds the component on the node "CoinAnimation" of a built layout and binds it.
    static CoinAnimation& AddTo(const PanelNodes& nodes);

    rt::Ref<rt::GameObject> rewardCoin;     // the reward amount's coin display; shrinks when coins fly
    rt::Ref<rt::GameObject> coinTemplate;   // the look of one flying coin (an inactive image node)
    rt::Ref<rt::RectTransform> coinIcon;    // where the coins fly to; pulses on each arrival
    rt::Ref<rt::RectTransform> minInitPos;  // two opposite corners of the scatter box
    rt::Ref<rt::RectTransform> maxInitPos;
    rt::Ref<rt::Label> coinTxt;        // the balance
    rt::Ref<rt::Label> rewardCoinTxt;  // the reward amount
    // While true both labels are rewritten every frame from the two shown values.
    bool updateCoin = false;

    CoinAnimation() : Component(true) {}

    void Bind(const PanelNodes& nodes);
    // Sets the shown balance and reward and starts the per-frame label updates.
    void Init(float money, float rewardMoney);
    // The flight as a timed sequence; the caller starts it on one of its own components, so it
    // stops with that component's object. onComplete may be empty.
    // Flights may overlap: every count-up ends on the target of the latest flight, whichever
    // flight's coin started it, so the shown balance always ends on the balance paid last.
    rt::Sequence ClaimCoin(int32_t toValue, int32_t coinToSpawn, std::function<void()> onComplete);

    float ShownMoney() const { return _money; }
    float ShownRewardMoney() const { return _rewardMoney; }
    // Flying coins alive now.
    int CoinsInFlight() const { return coinsInFlight_; }

protected:
    void update() override;

private:
    void LaunchCoin(glm::vec2 minPos, glm::vec2 maxPos);
    void Arrive(rt::GameObject& coin);
    void StartCountUp();
    void WriteLabels();

    bool _isStartIncreaseMoney = false;
    float _money = 0.0f;
    float _rewardMoney = 0.0f;
    // The balance the count-up ends on: the target of the latest flight.
    int32_t toValue_ = 0;
    int coinsInFlight_ = 0;
};
