#pragma once
// The single, persistent owner of every screen and popup. It holds the layer canvases panels live
// under, creates each panel from its template the first time it is asked for and reuses it
// afterwards, and keeps the stack of screens, the open popups, the open notifications and a queue
// of deferred popup openings. It shows the loading overlay while a scene loads.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "core/Singleton.hpp"
#include "runtime/Ref.hpp"
#include "runtime/Sequence.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/UI_PANEL.hpp"
#include "util/PANEL_TYPE.hpp"

namespace rt {
class Camera;
class Canvas;
class Image;
class RectTransform;
}  // namespace rt
class UILabel;
class UIPanel;

class GUIManager : public Singleton<GUIManager> {
public:
    // Screens, bottom first: the last entry is the current screen.
    using PanelStack = std::vector<UIPanel*>;
    using Action = std::function<void()>;

    // Builds the manager's object with its root canvas and the five layer canvases, drawn in the
    // order UI, screens, popups, notifications, loading.
    static GUIManager& Build(rt::Runtime& runtime, PanelInstance templates);

    rt::Canvas* Root = nullptr;
    rt::Canvas* LayerUI = nullptr;
    rt::Canvas* LayerScreen = nullptr;
    rt::Canvas* LayerPopup = nullptr;
    rt::Canvas* LayerNotify = nullptr;
    rt::Canvas* LayerLoading = nullptr;
    rt::RectTransform* RootRect = nullptr;
    // The loading overlay's object, shown while a scene loads.
    rt::Ref<rt::GameObject> LoadingUI;
    // Opens and initialises the main screen (the main screen's own Show): where closing or
    // leaving a screen leads. Unset, those steps open nothing.
    Action ShowMainScreen;

    void SetTemplates(PanelInstance templates) { Templates = std::move(templates); }

    void Init();
    void DestroyChildren(rt::Canvas* parent);
    void ReloadCamera();
    // The camera the interface renders with: the loaded scene's main camera.
    rt::Camera* RenderingCamera() const { return MainCamera.get(); }

    UIPanel* NewPanel(UI_PANEL id);
    UIPanel* GetPanel(UI_PANEL id) const;
    const PanelTemplate* GetTemplate(UI_PANEL id) const;
    rt::Canvas* GetRootByType(PANEL_TYPE type) const;
    UIPanel* GetCurrentScreen() const;
    UIPanel* GetTopPopup() const;
    static PanelStack MakeElementToTopStack(UIPanel* panel, const PanelStack& stack);
    void GoBackLastScreen();
    void Dismiss(UIPanel* panel);
    void DismissTopPopup();
    void DismissPanelByID(UI_PANEL id);
    void ClearGUI();
    void AddPopupQueue(Action action);
    void CheckPopupQueue();

    void ShowGUI();
    void HideGUI();
    void StartLoading();
    void FinishLoading();
    bool HasElementAtMousePos() const;
    // Writes "panel_open" or "panel_close" with the panel's identifier to the game's trace.
    void TracePanel(std::string_view event, UIPanel& panel);

    // Counting animations, run by the caller as a sequence on any component.
    static rt::Sequence TextAnim(UILabel& label, int64_t oldValue, int64_t newValue);
    static rt::Sequence ProgressAnim(rt::Image& bar, float oldValue, float newValue);

    // Read access for the game's checks and its scripts.
    const std::vector<UIPanel*>& ShowingPopups() const { return showingPopups; }
    const std::vector<UIPanel*>& ShowingNotifications() const { return showingNotifications; }
    const PanelStack& ScreenStack() const { return screenStack; }
    size_t QueuedPopupCount() const { return QueuePopup.size(); }

protected:
    void awake() override;

private:
    void DestroyPanelsLeftInLayers();

    rt::Ref<rt::Camera> MainCamera;
    PanelInstance Templates;
    std::map<UI_PANEL, UIPanel*> initiedPanels;
    std::vector<UIPanel*> showingPopups;
    std::vector<UIPanel*> showingNotifications;
    std::deque<Action> QueuePopup;
    PanelStack screenStack;
};
