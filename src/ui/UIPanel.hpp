#pragma once
// Base of every screen and popup: the same entrance and exit animations (chosen by the designer),
// the open sound, an optional close after a delay, the hooks through which a panel listens to
// events while it is visible, and the closing protocol that reports back to the GUIManager.
//
// A concrete panel overrides GetID, offers a static Show that opens it through
// GUIManager::NewPanel and then calls its OnAppear, wires its buttons in RegisterEvent and
// unwires them in UnregisterEvent (both calling the base first), and binds the nodes of its
// layout in Bind.
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZVBehaviour.hpp"
#include "runtime/Ref.hpp"
#include "core/content/TYPE_SOUND.hpp"
#include "ui/ANIM_IN.hpp"
#include "ui/ANIM_OUT.hpp"
#include "ui/UI_PANEL.hpp"

namespace rt {
class Canvas;
class CanvasGroup;
class GameObject;
}  // namespace rt

class GUIManager;
class PanelNodes;

class UIPanel : public ZVBehaviour {
public:
    using Callbacks = std::vector<std::function<void()>>;

    // Designer-set (from the panel's layout).
    bool unscaleTime = false;  // tweens run on real time and go on while the time scale is 0
    ANIM_IN animIn = ANIM_IN::NONE;
    float animInTime = 0.5f;
    float delayAnimIn = 0.0f;
    Callbacks animInCompletedEvent;
    ANIM_OUT animOut = ANIM_OUT::NONE;
    float animOutTime = 0.5f;
    Callbacks animOutCompletedEvent;
    rt::Canvas* Root = nullptr;              // what moves and scales
    rt::CanvasGroup* RootGraphic = nullptr;  // what fades; may be none
    TYPE_SOUND typeOpenSound = TYPE_SOUND::OPEN_POPUP;

    virtual UI_PANEL GetID() { return UI_PANEL::NONE; }
    virtual void OnAppear(float dismissTimer = 0.0f);
    virtual void OnAnimInComplete();
    virtual void OnDisappear();
    // Close buttons call Close(): for a screen this leads back to the main screen. A panel that
    // overrides Close(bool) adds `using UIPanel::Close;` to keep this one visible.
    void Close() { Close(true); }
    // Unregisters events, starts the exit (or hides at once), reports the dismissal to the GUI
    // manager and lets it open the next queued popup.
    virtual void Close(bool dismiss);
    virtual void ScheduleClose(float timer);
    virtual void OnAnimOutComplete();
    virtual void Hide();
    virtual void RegisterEvent() {}
    virtual void UnregisterEvent() {}
    // Takes the nodes of the panel's layout; overrides call the base first.
    virtual void Bind(const PanelNodes& nodes);

    void AnimIn();
    void AnimOut();
    void GoBack();
    void CloseImmediately();

    // Playing its exit animation: still active, but on its way out.
    bool IsLeaving() const { return leaving_; }

    // The objects of the panel's layout by node name, kept when the panel is built, for scripts
    // and the autoplay to find buttons and labels by name. None for a name the layout lacks or
    // an object that is gone.
    void KeepLayoutNodes(const PanelNodes& nodes);
    rt::GameObject* LayoutNode(std::string_view name) const;

protected:
    void awake() override;

    GUIManager* Gui = nullptr;
    // Cleared by OnDisappear; concrete panels may test it before running their own OnAppear.
    bool isInited = false;

private:
    void StartFade(float from, float to, float duration, float delay, bool realTime);
    void TweenLocalAxis(int axis, float to, float duration, float delay, bool realTime, std::function<void()> done);
    void StopRootTweens();
    glm::vec2 ScreenSize() const;

    bool leaving_ = false;
    bool shown_ = false;  // opened and not closed since: what the trace has said
    std::map<std::string, rt::Ref<rt::GameObject>, std::less<>> layoutNodes_;
};
