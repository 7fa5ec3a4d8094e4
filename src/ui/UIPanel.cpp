/*
 * Opens, animates and closes a panel by tweening its root canvas and, where there is one, the
 * canvas group that fades. Bind supplies both nodes and has to run first. OnAppear puts the root
 * back to full size and opacity, starts the entrance and sets any timed close. Close unregisters
 * events, then hides the panel at once or starts an exit whose completion calls Hide. Between the
 * start of that exit and Hide, leaving_ is true; a new OnAppear clears it as well.
 */
#include "ui/UIPanel.hpp"

#include <glm/vec3.hpp>

#include "audio/AudioAssistant.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelNodes.hpp"

namespace {

// The entrance moves and scales from here; the fades run this much faster than the main tween.
constexpr float kScaledDown = 0.94f;
constexpr float kFadeShare = 0.75f;
// An exit moves the root this share of the screen away from where it is.
constexpr float kExitShare = 0.25f;
constexpr const char* kCloseCall = "Close";

void Invoke(const UIPanel::Callbacks& callbacks) {
    // An empty std::function throws when it is called, so unset entries are skipped.
    for (const auto& callback : callbacks)
        if (callback) callback();
}

rt::TimeMode Mode(bool realTime) { return realTime ? rt::TimeMode::Real : rt::TimeMode::Default; }

}  // namespace

void UIPanel::awake() { Gui = GUIManager::Instance(); }

void UIPanel::Bind(const PanelNodes& nodes) {
    Root = &nodes.Get<rt::Canvas>(nodes.RootName());
    // The fading group is optional: an empty name leaves the pointer null, and StartFade then does
    // nothing.
    RootGraphic = nodes.RootGraphicName().empty() ? nullptr : &nodes.Get<rt::CanvasGroup>(nodes.RootGraphicName());
}

void UIPanel::KeepLayoutNodes(const PanelNodes& nodes) {
    // Entries are added to those already kept; a name seen before takes the new object.
    for (const auto& [name, object] : nodes.All()) layoutNodes_[name] = object;
}

rt::GameObject* UIPanel::LayoutNode(std::string_view name) const {
    const auto it = layoutNodes_.find(name);
    return it == layoutNodes_.end() ? nullptr : it->second.get();
}

void UIPanel::OnAppear(float dismissTimer) {
    leaving_ = false;
    rt::TweenManager& tweens = runtime().tweens();
    // An exit that was cut short may have left the group half faded, so full opacity is restored
    // and its tween killed before the entrance chooses its own start.
    if (RootGraphic) {
        RootGraphic->alpha = 1.0f;
        tweens.kill(RootGraphic);
    }
    if (Root) {
        Root->transform().setLocalScale(glm::vec3(1.0f));
        tweens.kill(&Root->transform());
    }
    AnimIn();
    // Zero or a negative timer means that the panel stays until something closes it.
    if (dismissTimer > 0.0f) ScheduleClose(dismissTimer);
    RegisterEvent();
    AudioAssistant::Shot(typeOpenSound);
    shown_ = true;
    if (Gui) Gui->TracePanel("panel_open", *this);
}

void UIPanel::OnAnimInComplete() { Invoke(animInCompletedEvent); }

void UIPanel::OnDisappear() {
    isInited = false;
    UnregisterEvent();
}

// Events go first, so the panel's handlers are already unregistered while the exit plays.
void UIPanel::Close(bool dismiss) {
    // A panel closed again while it leaves has already been reported.
    if (shown_ && Gui) Gui->TracePanel("panel_close", *this);
    shown_ = false;
    OnDisappear();
    // With an exit animation this returns while the panel is still on screen, so the manager hears
    // of the dismissal, and looks at its popup queue, before Hide has run.
    CloseImmediately();
    if (Gui && dismiss) Gui->Dismiss(this);
    if (Gui) Gui->CheckPopupQueue();
}

// Skips the event hooks and the report to the manager, but not the exit: a panel with an animOut
// still plays it and is hidden by OnAnimOutComplete.
void UIPanel::CloseImmediately() {
    if (animOut != ANIM_OUT::NONE) {
        AnimOut();
        return;
    }
    // Pending calls are dropped before hiding, so that a timed close does not fire on a panel that
    // has already gone.
    cancelInvoke();
    Hide();
}

void UIPanel::ScheduleClose(float timer) {
    // Only the latest timer counts: asking for 5 s and then for 2 s closes the panel 2 s after the
    // second call.
    cancelInvoke(kCloseCall);
    invoke(kCloseCall, timer, [this] { Close(); });
}

// The callbacks run before Hide, so they still find the panel active and IsLeaving true.
void UIPanel::OnAnimOutComplete() {
    Invoke(animOutCompletedEvent);
    cancelInvoke();
    Hide();
}

void UIPanel::Hide() {
    leaving_ = false;
    gameObject().setActive(false);
}

void UIPanel::GoBack() {
    if (Gui) Gui->GoBackLastScreen();
}

glm::vec2 UIPanel::ScreenSize() const {
    // Panel positions are in the canvas's reference pixels, so the screen is measured in them too.
    if (Gui && Gui->Root) return Gui->Root->canvasSize();
    return rt::kReferenceSize;
}

void UIPanel::StopRootTweens() {
    // A new entrance or exit takes over from wherever the running one has got to.
    if (Root) runtime().tweens().kill(&Root->transform());
    if (RootGraphic) runtime().tweens().kill(RootGraphic);
}

void UIPanel::StartFade(float from, float to, float duration, float delay, bool realTime) {
    if (!RootGraphic) return;
    rt::CanvasGroup* group = RootGraphic;
    // The start value is written at once, because the tween may wait for its delay and the old
    // opacity would show until then.
    group->alpha = from;
    rt::TweenOptions options;
    options.delay = delay;
    options.timeMode = Mode(realTime);
    rt::tweenFloat(group, group->lifeToken(), from, to, duration, [group](float a) { group->alpha = a; }, options);
}

// Callers check Root first. The tween starts from the axis's present position and is registered on
// the root's transform, which is how StopRootTweens finds it.
void UIPanel::TweenLocalAxis(int axis, float to, float duration, float delay, bool realTime,
                             std::function<void()> done) {
    rt::Transform* t = &Root->transform();
    rt::TweenOptions options;
    options.delay = delay;
    options.timeMode = Mode(realTime);
    options.onComplete = std::move(done);
    rt::tweenFloat(t, Root->gameObject().lifeToken(), t->localPosition()[axis], to, duration,
                   [t, axis](float v) {
                       // The position is read again at each step and only one axis is replaced, so
                       // the other two keep whatever they hold.
                       glm::vec3 p = t->localPosition();
                       p[axis] = v;
                       t->setLocalPosition(p);
                   }, options);
}

void UIPanel::AnimIn() {
    // With ANIM_IN::NONE nothing starts and OnAnimInComplete is not called.
    if (animIn == ANIM_IN::NONE || !Root) return;
    StopRootTweens();
    const glm::vec2 screen = ScreenSize();
    const float width = screen.x;
    const float height = screen.y;
    rt::Transform& t = Root->transform();
    const auto done = [this] { OnAnimInComplete(); };
    // The fade ends before the movement: an animInTime of 0.5 s gives a fade of 0.375 s.
    const float fadeTime = kFadeShare * animInTime;
    switch (animIn) {
        case ANIM_IN::FROM_TOP:
        case ANIM_IN::FROM_BOT:
        case ANIM_IN::FROM_LEFT:
        case ANIM_IN::FROM_RIGHT: {
            const bool vertical = animIn == ANIM_IN::FROM_TOP || animIn == ANIM_IN::FROM_BOT;
            // The entrance begins a full screen away and ends at 0. The axes that do not move are
            // set to 0 as well.
            glm::vec3 start(0.0f);
            if (animIn == ANIM_IN::FROM_TOP) start.y = height;
            if (animIn == ANIM_IN::FROM_BOT) start.y = -height;
            if (animIn == ANIM_IN::FROM_LEFT) start.x = -width;
            if (animIn == ANIM_IN::FROM_RIGHT) start.x = width;
            // This has to come before TweenLocalAxis, which takes its start from the current
            // position.
            t.setLocalPosition(start);
            TweenLocalAxis(vertical ? 1 : 0, 0.0f, animInTime, delayAnimIn, unscaleTime, done);
            StartFade(0.0f, 1.0f, fadeTime, delayAnimIn, unscaleTime);
            break;
        }
        case ANIM_IN::FADE_ALPHA: {
            if (!RootGraphic) return;
            rt::CanvasGroup* group = RootGraphic;
            group->alpha = 0.0f;
            // Here the fade is the main tween, so it takes the whole animInTime and carries the
            // completion; StartFade reports no completion.
            rt::TweenOptions options;
            options.delay = delayAnimIn;
            options.timeMode = Mode(unscaleTime);
            options.onComplete = done;
            rt::tweenFloat(group, group->lifeToken(), 0.0f, 1.0f, animInTime, [group](float a) { group->alpha = a; },
                           options);
            break;
        }
        case ANIM_IN::FROM_SCALE: {
            StartFade(0.0f, 1.0f, fadeTime, delayAnimIn, unscaleTime);
            // The reduced scale is set now and so also shows during the delay.
            t.setLocalScale(glm::vec3(kScaledDown));
            rt::TweenOptions options;
            options.delay = delayAnimIn;
            options.timeMode = Mode(unscaleTime);
            options.onComplete = done;
            rt::tweenLocalScale(t, glm::vec3(1.0f), animInTime, options);
            break;
        }
        case ANIM_IN::NONE:
            break;
    }
}

void UIPanel::AnimOut() {
    if (animOut == ANIM_OUT::NONE || !Root) return;
    StopRootTweens();
    const glm::vec2 screen = ScreenSize();
    const float width = screen.x;
    const float height = screen.y;
    rt::Transform& t = Root->transform();
    const auto done = [this] { OnAnimOutComplete(); };
    const float fadeTime = kFadeShare * animOutTime;
    switch (animOut) {
        case ANIM_OUT::TO_TOP:
        case ANIM_OUT::TO_BOT:
        case ANIM_OUT::TO_LEFT:
        case ANIM_OUT::TO_RIGHT: {
            const bool vertical = animOut == ANIM_OUT::TO_TOP || animOut == ANIM_OUT::TO_BOT;
            // The target is a local coordinate, not an offset: with a screen height of 1000,
            // TO_TOP ends at y = 250 and TO_BOT at y = -250, wherever the root started.
            float target = 0.0f;
            if (animOut == ANIM_OUT::TO_TOP) target = kExitShare * height;
            if (animOut == ANIM_OUT::TO_BOT) target = kExitShare * -height;
            if (animOut == ANIM_OUT::TO_LEFT) target = kExitShare * -width;
            if (animOut == ANIM_OUT::TO_RIGHT) target = kExitShare * width;
            // Set before the tween is created, so that Hide, run by the completion, is what clears
            // it last.
            leaving_ = true;
            TweenLocalAxis(vertical ? 1 : 0, target, animOutTime, 0.0f, unscaleTime, done);
            // Opacity starts again from 1 even if an entrance was interrupted, and reaches 0 after
            // three quarters of the movement.
            StartFade(1.0f, 0.0f, fadeTime, 0.0f, unscaleTime);
            break;
        }
        case ANIM_OUT::FADE_ALPHA: {
            if (!RootGraphic) return;
            rt::CanvasGroup* group = RootGraphic;
            group->alpha = 1.0f;
            rt::TweenOptions options;
            options.timeMode = Mode(unscaleTime);
            options.onComplete = done;
            leaving_ = true;
            rt::tweenFloat(group, group->lifeToken(), 1.0f, 0.0f, animOutTime, [group](float a) { group->alpha = a; },
                           options);
            break;
        }
        case ANIM_OUT::TO_SCALE: {
            t.setLocalScale(glm::vec3(1.0f));
            rt::TweenOptions options;
            options.onComplete = done;
            leaving_ = true;
            rt::tweenLocalScale(t, glm::vec3(kScaledDown), animOutTime, options);
            StartFade(1.0f, 0.0f, fadeTime, 0.0f, unscaleTime);
            break;
        }
        case ANIM_OUT::NONE:
            break;
    }
}
