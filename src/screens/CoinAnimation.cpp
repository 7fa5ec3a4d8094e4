/*
 * Plays a coin reward: coins pop out of this element, scatter, pause, fly to the balance icon and
 * vanish, while the reward figure runs down and the balance counts up. Bind finds the nodes, Init
 * sets the starting figures, and ClaimCoin launches the coins, whose first arrival starts the
 * count-up. Tweens write _money and _rewardMoney, and update carries them to the labels. The
 * component can be destroyed while waits and tweens are pending, so later steps test a Ref to it
 * first.
 */
#include "screens/CoinAnimation.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/ZVVibrate.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/UIObject.hpp"
#include "ui/PanelNodes.hpp"
#include "util/Utils.hpp"

namespace {

constexpr std::string_view kCoinAnimationNode = "CoinAnimation";

// A tween of an interface element's place on its canvas, keyed by its transform.
void TweenCanvasPosition(rt::RectTransform& rect, glm::vec2 to, float duration, rt::TweenOptions options) {
    // The start is read when the tween is made, not after a delay given in the options. Working in
    // canvas space lets the target belong to another parent.
    const glm::vec2 from = rect.canvasPosition();
    rt::tweenFloat(&rect.transform(), rect.gameObject().lifeToken(), 0.0f, 1.0f, duration,
                   [&rect, from, to](float p) { rect.setCanvasPosition(from + (to - from) * p); }, std::move(options));
}

// Ordering the bounds lets the two scatter markers stand at either pair of opposite corners.
float Between(rt::Random& random, float a, float b) { return random.rangeFloat(std::min(a, b), std::max(a, b)); }

}  // namespace

std::vector<PanelLayout::Need> CoinAnimation::Needs() {
    using Kind = PanelLayout::NodeKind;
    // These names and kinds have to stay in step with what AddTo and Bind look up.
    return {
        {kCoinAnimationNode, Kind::Any},
        {"CoinReward", Kind::Any},
        {"CoinRewardAmount", Kind::Label},
        {"CoinTemplate", Kind::Image},
        {"CoinIcon", Kind::Any},
        {"CoinBalance", Kind::Label},
        {"CoinScatterMin", Kind::Any},
        {"CoinScatterMax", Kind::Any},
    };
}

CoinAnimation& CoinAnimation::AddTo(const PanelNodes& nodes) {
    auto& animation = nodes.Node(kCoinAnimationNode).addComponent<CoinAnimation>();
    animation.Bind(nodes);
    return animation;
}

void CoinAnimation::Bind(const PanelNodes& nodes) {
    rewardCoin = &nodes.Node("CoinReward");
    rewardCoinTxt = &nodes.Get<rt::Label>("CoinRewardAmount");
    coinTemplate = &nodes.Node("CoinTemplate");
    coinIcon = &nodes.Get<rt::RectTransform>("CoinIcon");
    coinTxt = &nodes.Get<rt::Label>("CoinBalance");
    minInitPos = &nodes.Get<rt::RectTransform>("CoinScatterMin");
    maxInitPos = &nodes.Get<rt::RectTransform>("CoinScatterMax");
}

void CoinAnimation::Init(float money, float rewardMoney) {
    // A count-up or count-down still running from an earlier flight would overwrite the new values.
    rt::TweenManager& tweens = runtime().tweens();
    tweens.kill(&_money);
    tweens.kill(&_rewardMoney);
    _money = money;
    _rewardMoney = rewardMoney;
    if (rewardCoinTxt) Utils::ToFormatString(static_cast<int64_t>(rewardMoney), rewardCoinTxt->textBuffer());
    // ClaimCoin shrinks the reward to nothing, so its scale must be restored before the next use.
    if (rewardCoin) rewardCoin->transform().setLocalScale(glm::vec3(1.0f));
    updateCoin = true;
    _isStartIncreaseMoney = false;
}

void CoinAnimation::update() {
    if (updateCoin) WriteLabels();
}

void CoinAnimation::WriteLabels() {
    // The cast drops the fraction, so a count-up passing 1249.9 reads 1249.
    if (coinTxt) Utils::ToFormatString(static_cast<int64_t>(_money), coinTxt->textBuffer());
    if (rewardCoinTxt) {
        // A reward that has run out leaves the label empty instead of showing a zero.
        if (_rewardMoney == 0.0f)
            rewardCoinTxt->textBuffer().clear();
        else
            Utils::ToFormatString(static_cast<int64_t>(_rewardMoney), rewardCoinTxt->textBuffer());
    }
}

// Runs as a coroutine that gives up control at each co_await, so the component may be gone when it
// resumes. The scatter corners are read once and shared by the coins of this flight.
rt::Sequence CoinAnimation::ClaimCoin(int32_t toValue, int32_t coinToSpawn, std::function<void()> onComplete) {
    const rt::Ref<CoinAnimation> self(this);
    const glm::vec2 minPos = minInitPos ? minInitPos->canvasPosition() : glm::vec2(0.0f);
    const glm::vec2 maxPos = maxInitPos ? maxInitPos->canvasPosition() : glm::vec2(0.0f);

    if (rewardCoin) rt::tweenLocalScale(rewardCoin->transform(), glm::vec3(0.0f), kRewardShrinkSeconds);
    rt::tweenFloat(&_rewardMoney, lifeToken(), _rewardMoney, 0.0f, kRewardShrinkSeconds,
                   [this](float v) { _rewardMoney = v; });
    // A coin of an earlier flight may land first: it then counts up to this flight's target.
    // A count-up already over has ended on the old target, so the next arrival starts another.
    toValue_ = toValue;
    _isStartIncreaseMoney = false;

    for (int32_t i = 0; i < coinToSpawn; ++i) {
        LaunchCoin(minPos, maxPos);
        // Ten coins wait a tenth of the spread time each. The division is reached only inside the
        // loop, so a count of zero never divides and goes straight to the final wait.
        co_await rt::seconds(kLaunchSpreadSeconds / static_cast<float>(coinToSpawn));
        // A component destroyed during the launches ends the sequence here, without calling
        // onComplete.
        if (!self) co_return;
    }
    // The finish is timed and does not watch for the last landing, so a change to the flight
    // durations should be weighed against this wait.
    co_await rt::seconds(kFinalWaitSeconds);
    if (onComplete) onComplete();
}

void CoinAnimation::LaunchCoin(glm::vec2 minPos, glm::vec2 maxPos) {
    if (!coinTemplate) return;
    const auto* templateRect = coinTemplate->getComponent<rt::RectTransform>();
    const auto* templateImage = coinTemplate->getComponent<rt::Image>();
    const auto* ownRect = gameObject().getComponent<rt::RectTransform>();
    if (!templateRect || !templateImage || !ownRect) return;

    // The coin is a new object, not a clone of the template, so its size and the image fields
    // below are carried over one by one.
    rt::GameObject& coin = rt::createUIObject(runtime(), "FlyingCoin", &gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                              templateRect->size);
    auto& image = coin.addComponent<rt::Image>();
    image.sprite = templateImage->sprite;
    image.color = templateImage->color;
    image.type = templateImage->type;
    image.borders = templateImage->borders;
    image.raycastTarget = false;
    auto& rect = *coin.getComponent<rt::RectTransform>();
    // createUIObject placed the coin at the centre of this element; this moves it to the element's
    // pivot, which differs when the pivot is off centre.
    rect.setCanvasPosition(ownRect->canvasPosition());
    // The coin can still be moved at zero scale, because setCanvasPosition divides by the parent's
    // scale only.
    coin.transform().setLocalScale(glm::vec3(0.0f));
    ++coinsInFlight_;

    rt::Random& random = runtime().random();
    const glm::vec2 scatter{Between(random, minPos.x, maxPos.x), Between(random, minPos.y, maxPos.y)};

    rt::tweenLocalScale(coin.transform(), glm::vec3(1.0f), kCoinGrowSeconds, {.ease = rt::Ease::OutExpo});
    const rt::Ref<CoinAnimation> self(this);
    TweenCanvasPosition(rect, scatter, kScatterSeconds,
                        {.ease = rt::Ease::OutExpo, .onComplete = [self, &rect, &coin] {
                             if (!self) return;
                             // The icon's place is read when the scatter ends, so a coin heads for
                             // where the icon is by then. Without an icon it flies to the canvas
                             // centre.
                             const glm::vec2 icon = self->coinIcon ? self->coinIcon->canvasPosition() : glm::vec2(0.0f);
                             TweenCanvasPosition(rect, icon, self->kFlyToIconSeconds,
                                                 {.ease = rt::Ease::InExpo,
                                                  .delay = kPauseAtScatterSeconds,
                                                  .onComplete = [self, &coin] {
                                                      if (self) self->Arrive(coin);
                                                  }});
                         }});
}

void CoinAnimation::StartCountUp() {
    _isStartIncreaseMoney = true;
    // The target is read at every step, so a flight started while this count-up runs moves its
    // end: the count-up always ends on the latest balance.
    const float from = _money;
    rt::tweenFloat(&_money, lifeToken(), 0.0f, 1.0f, kCountUpSeconds, [this, from](float p) {
        // Halfway from 100 to 300 the balance is 200; if the target becomes 500 at that moment,
        // the same step gives 300. At the end the target is assigned directly, so float rounding
        // in the blend cannot leave it slightly off.
        _money = p >= 1.0f ? static_cast<float>(toValue_) : from + (static_cast<float>(toValue_) - from) * p;
    });
}

void CoinAnimation::Arrive(rt::GameObject& coin) {
    ZVVibrate::Haptic(HapticKind::LightImpact);
    // Only the first coin to land after ClaimCoin or Init cleared the flag starts a count-up; the
    // others just pulse the icon.
    if (!_isStartIncreaseMoney) StartCountUp();
    if (coinIcon) {
        rt::Transform& icon = coinIcon->transform();
        // Coins can land before the last pulse is over, and two tweens would then pull at one
        // scale. The kill goes by the icon's transform, so it also stops other tweens under that
        // key.
        runtime().tweens().kill(&icon);
        rt::tweenLocalScale(icon, glm::vec3(kPulseScale), kPulseHalfSeconds,
                            {.onComplete = [&icon] { rt::tweenLocalScale(icon, glm::vec3(1.0f), kPulseHalfSeconds); }});
    }
    const rt::Ref<CoinAnimation> self(this);
    // Something else may destroy the coin before it has shrunk away, so the callback holds a Ref
    // and tests it.
    const rt::Ref<rt::GameObject> coinRef(&coin);
    rt::tweenLocalScale(coin.transform(), glm::vec3(0.0f), kCoinVanishSeconds, {.onComplete = [self, coinRef] {
                            if (!coinRef) return;
                            // The runtime is reached through the coin, because the coin must be
                            // removed even when the component is already gone.
                            coinRef->runtime().destroy(*coinRef);
                            if (self) --self->coinsInFlight_;
                        }});
}
