/*
 * Turns play time into the gift's countdown and its ready look. AddTo binds the nodes while the
 * object is inactive; onEnable then starts the refresh loop and picks a look from the game
 * manager's claimGift. Each UpdateTime rewrites the text, but flips claimGift and changes the look
 * only when the play time crosses the reward time. PlayReady and PlayIdle both go through
 * StopLooks first, so a new look starts without leftovers of the old one.
 */
#include "screens/GiftButton.hpp"

#include <algorithm>
#include <fmt/format.h>

#include <cmath>

#include "core/GameManager.hpp"
#include "core/content/CodeTexts.hpp"
#include "core/content/StringTable.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/PanelNodes.hpp"

namespace {

constexpr std::string_view kGiftButtonNode = "GiftButton";

// The tweens must run on the same clock as the realSeconds waits in Shake and Glow; on game time a
// pause would let the loops run ahead of their tweens.
rt::TweenOptions RealTime(rt::Ease ease) { return {.ease = ease, .timeMode = rt::TimeMode::Real}; }

}  // namespace

std::vector<PanelLayout::Need> GiftButton::Needs() {
    using Kind = PanelLayout::NodeKind;
    return {
        {kGiftButtonNode, Kind::Button},
        {"GiftTime", Kind::Label},
        {"GiftIcon", Kind::Any},
        {"GiftLight", Kind::Image},
    };
}

GiftButton& GiftButton::AddTo(const PanelNodes& nodes, const GiftLook& look) {
    rt::GameObject& node = nodes.Node(kGiftButtonNode);
    // Bound before it is enabled, so the first refresh already has its nodes.
    const bool wasActive = node.activeSelf();
    node.setActive(false);
    auto& gift = node.addComponent<GiftButton>();
    gift.look = look;
    gift.Bind(nodes);
    node.setActive(wasActive);
    return gift;
}

void GiftButton::Bind(const PanelNodes& nodes) {
    PanelButtons::Bind(nodes, kGiftButtonNode);
    timeText = &nodes.Get<rt::Label>("GiftTime");
    giftIcon = &nodes.Get<rt::RectTransform>("GiftIcon");
    // Read once, before any shake has moved the icon. Swings are measured from this point and
    // StopLooks returns to it.
    iconRest_ = giftIcon->anchoredPosition();
    rotateLight = &nodes.Get<rt::Image>("GiftLight");
}

void GiftButton::onEnable() {
    stopSequence(refresh_);
    refresh_ = startSequence(AutoUpdateTime());
    // UpdateTime acts only when the flag changes, so a gift that was ready before the button was
    // disabled needs its look started again here.
    if (GM()->claimGift)
        PlayReady();
    else
        PlayIdle();
}

void GiftButton::onDisable() {
    stopSequence(refresh_);
    StopLooks();
}

rt::Sequence GiftButton::AutoUpdateTime() {
    for (;;) {
        UpdateTime();
        co_await rt::realSeconds(kRefreshSeconds);
    }
}

void GiftButton::UpdateTime() {
    GameManager& gm = *GM();
    // The upper bound keeps the value within int32_t for the cast below.
    const float remaining = std::clamp(gm.rewardTime - gm.Data.User.PlayTime, -1.0f, 1.0e9f);
    const float ratio = gm.Data.User.PlayTime / gm.rewardTime;
    // With a reward time of 300 and 174.5 played, 125.5 remain, the cast drops the fraction and
    // the label reads "02:05".
    if (timeText) timeText->setText(ratio >= 1.0f ? StringTable::Game().Text(code_text::kGiftReady) : SecondToTime(static_cast<int32_t>(remaining)));
    // Comparing with the stored flag keeps the one-second refresh from restarting a look that is
    // already playing.
    if (ratio >= 1.0f && !gm.claimGift) {
        gm.claimGift = true;
        PlayReady();
    } else if (ratio < 1.0f && gm.claimGift) {
        gm.claimGift = false;
        PlayIdle();
    }
}

std::string GiftButton::SecondToTime(int32_t seconds) {
    if (seconds <= 0) return {};
    // Whole hours drop out: 3725 seconds are 62 minutes and 5 seconds, written "02:05".
    return fmt::format("{:02}:{:02}", (seconds / 60) % 60, seconds % 60);
}

std::string GiftButton::ReadyIn(float seconds) {
    // Rounding up with a floor of 1 keeps the message from saying 0:00: 0.2 gives "0:01" and 59.4
    // gives "1:00". Minutes do not wrap here, unlike in SecondToTime.
    const int32_t whole = std::max(1, static_cast<int32_t>(std::ceil(seconds)));
    return StringTable::Game().Text(code_text::kGiftReadyIn, {{"time", fmt::format("{}:{:02}", whole / 60, whole % 60)}});
}

void GiftButton::PlayReady() {
    StopLooks();
    ready_ = true;
    if (rotateLight) rotateLight->gameObject().setActive(true);
    shake_ = startSequence(Shake());
    glow_ = startSequence(Glow());
}

void GiftButton::PlayIdle() {
    StopLooks();
    ready_ = false;
    if (rotateLight) rotateLight->gameObject().setActive(false);
}

void GiftButton::StopLooks() {
    // The loops stop before the kills, so neither can start a fresh tween afterwards.
    stopSequence(shake_);
    stopSequence(glow_);
    rt::TweenManager& tweens = runtime().tweens();
    if (giftIcon) {
        tweens.kill(&giftIcon->transform());
        // A killed tween leaves the icon wherever it was, so position and scale are put back by
        // hand.
        giftIcon->setAnchoredPosition(iconRest_);
        giftIcon->transform().setLocalScale(glm::vec3(1.0f));
    }
    // Glow hangs its scale tween on the transform and its alpha tween on the image, so each target
    // needs its own kill.
    if (rotateLight) {
        tweens.kill(&rotateLight->transform());
        tweens.kill(rotateLight.get());
    }
}

rt::Sequence GiftButton::Shake() {
    for (;;) {
        rt::RectTransform* icon = giftIcon.get();
        if (!icon) co_return;
        for (int swing = 0; swing < look.shakeSwings; ++swing) {
            // Even swings go to the plus side and odd ones to the minus side. With an offset of 14
            // and four swings the targets are +14, -14, +14 and -14 from rest; measuring from
            // iconRest_ keeps them from adding up.
            const float side = swing % 2 == 0 ? 1.0f : -1.0f;
            const float fromX = icon->anchoredPosition().x;
            const float toX = iconRest_.x + side * look.shakeOffset;
            rt::tweenFloat(&icon->transform(), icon->gameObject().lifeToken(), fromX, toX, look.shakeSwingSeconds,
                           [icon](float x) { icon->setAnchoredPosition({x, icon->anchoredPosition().y}); },
                           RealTime(rt::Ease::InOutSine));
            co_await rt::realSeconds(look.shakeSwingSeconds);
        }
        // The last swing ends off centre, so the icon is set back before it bounces.
        icon->setAnchoredPosition(iconRest_);
        rt::tweenLocalScale(icon->transform(), glm::vec3(look.shakeBounceScale), look.shakeBounceSeconds, RealTime(rt::Ease::OutQuad));
        co_await rt::realSeconds(look.shakeBounceSeconds);
        rt::tweenLocalScale(icon->transform(), glm::vec3(1.0f), look.shakeBounceSeconds, RealTime(rt::Ease::OutBack));
        // One wait covers both the shrink back and the rest. With the default look that is 0.15 +
        // 0.8 = 0.95 seconds, and a whole round takes 4 x 0.06 + 0.15 + 0.95 = 1.34.
        co_await rt::realSeconds(look.shakeBounceSeconds + look.shakeRestSeconds);
    }
}

rt::Sequence GiftButton::Glow() {
    bool growing = true;
    for (;;) {
        rt::Image* light = rotateLight.get();
        if (!light) co_return;
        const float scale = growing ? look.glowLargeScale : look.glowSmallScale;
        const float alpha = growing ? look.glowBrightAlpha : look.glowDimAlpha;
        rt::tweenLocalScale(light->transform(), glm::vec3(scale), look.glowHalfSeconds, RealTime(rt::Ease::InOutSine));
        // Starting from the current alpha avoids a jump, whatever value the layout or a stopped
        // glow left behind.
        rt::tweenFloat(light, light->lifeToken(), light->color.w, alpha, look.glowHalfSeconds,
                       [light](float a) { light->color.w = a; }, RealTime(rt::Ease::InOutSine));
        co_await rt::realSeconds(look.glowHalfSeconds);
        growing = !growing;
    }
}
