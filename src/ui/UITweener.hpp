#pragma once
// Plays a designer-made list of movement, scale and opacity steps on one canvas group, forward
// (start value to end value) or in reverse, each step after its own delay. The finish call,
// scheduled after the longest step, announces the end and snaps every step to its final value.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "core/Signal.hpp"
#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

namespace rt { class CanvasGroup; }

class UITweener : public rt::Component {
public:
    UITweener() : Component(false) {}

    enum class ANIM : int32_t { NONE = 0, MOVE_LEFT = 1, MOVE_RIGHT = 2, MOVE_UP = 3, MOVE_DOWN = 4, SCALE = 5, FADE = 6 };

    // One step. Movement values are offsets from originPos along the step's direction, scale
    // values uniform factors, fade values opacities.
    struct AnimUISetup {
        ANIM Anim = ANIM::NONE;
        float Delay = 0.0f;
        float Duration = 0.0f;
        float ValueFrom = 0.0f;
        float ValueTo = 0.0f;
    };

    bool AutoPlay = false;
    bool HideInFinish = false;  // deactivate this object whenever a step's tween completes
    rt::Ref<rt::CanvasGroup> Root;
    std::vector<AnimUISetup> Anims;
    glm::vec3 originPos{0.0f};
    Signal OnForwardFinish;
    Signal OnReserveFinish;

    // The largest Delay + Duration over the steps; 0 without steps.
    float MaxDuration() const;
    void Reset();
    void Complete();
    void PlayAnim(bool forward);
    void AnimIn();
    void AnimOut();
    void ForwardFinish();
    void ReserveFinish();

    // The unit offset of a movement kind; zero for the other kinds.
    static glm::vec3 Direction(ANIM anim);

protected:
    void onEnable() override;

private:
    // Stops the opacity tweens of Root; its transform's tweens and waiting steps go on.
    void stopRootTweens();
    void applyValues(bool endValues);
    void applyValue(ANIM anim, float value);
    rt::Sequence playStep(AnimUISetup step, bool forward);
};
