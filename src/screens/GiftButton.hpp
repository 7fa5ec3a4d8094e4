#pragma once
// The look of the main screen's timed gift: a minutes-and-seconds countdown while the gift is not
// ready; once it is, the gift shakes and a glow pulses behind it. Keeps the game manager's
// claimGift in line with the play time, refreshing once per second of real time while enabled
// (also while the game is paused). The press itself is the host's (the main screen opens the gift
// and plays the button sound); the press animation is added here.
//
// It lives inside its host's layout (see Needs for the nodes) and sits on the node "GiftButton".
// Interface rotation is not drawn, so the ready look is a wiggle and bounce of the gift picture
// and a glow that grows and fades in turn, both tweens on real time.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "core/ZVBehaviour.hpp"
#include "runtime/Ref.hpp"
#include "runtime/Sequence.hpp"
#include "screens/GiftLook.hpp"
#include "ui/PanelLayout.hpp"

namespace rt {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace rt
class PanelNodes;

class GiftButton : public ZVBehaviour {
public:
    static constexpr float kRefreshSeconds = 1.0f;
    // Where the countdown was, once the gift is ready.
    // The nodes a host layout must hold.
    static std::vector<PanelLayout::Need> Needs();
    // Adds the component on the node "GiftButton" of a built layout, gives it its look and binds it.
    static GiftButton& AddTo(const PanelNodes& nodes, const GiftLook& look);

    rt::Ref<rt::Label> timeText;           // the countdown
    rt::Ref<rt::RectTransform> giftIcon;   // the picture that shakes
    rt::Ref<rt::Image> rotateLight;        // the glow behind the ready gift
    GiftLook look;                         // designer data (data/gift.json); set before the button is enabled

    void Bind(const PanelNodes& nodes);
    // The refresh: UpdateTime, then a second of real time, for as long as it runs.
    rt::Sequence AutoUpdateTime();
    // Writes the countdown ("FREE!" once ready) and moves between the idle and the ready look
    // as the play time says.
    void UpdateTime();
    // "mm:ss" of the minutes within the hour and the seconds within the minute; empty at 0 or below.
    static std::string SecondToTime(int32_t seconds);
    // What a press before the gift is ready says: "ready in m:ss" (whole seconds, rounded up).
    static std::string ReadyIn(float seconds);

    bool ShowsReady() const { return ready_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void PlayReady();
    void PlayIdle();
    rt::Sequence Shake();
    rt::Sequence Glow();
    void StopLooks();

    rt::SequenceHandle refresh_;
    rt::SequenceHandle shake_;
    rt::SequenceHandle glow_;
    glm::vec2 iconRest_{0.0f};
    bool ready_ = false;
};
