/*
 * Builds the canvas layers and decides which panels are shown on them. NewPanel is the main entry:
 * it reuses or creates the panel for an id, files it by type in the notification list, the popup
 * list or the screen stack, and brings it to the front. Dismiss takes panels out of the two lists,
 * while GoBackLastScreen pops the stack. Queued popup actions wait until no popup is listed as
 * showing. The text and progress animations are sequences that advance on physics steps.
 */
#include "ui/GUIManager.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "core/MatchTrace.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Transform.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/UIObject.hpp"
#include "runtime/ui/UIRaycaster.hpp"
#include "ui/UILabel.hpp"
#include "ui/UIPanel.hpp"
#include "util/GameHelper.hpp"
#include "util/PanelLayer.hpp"
#include "util/Utils.hpp"

namespace {

// The counting text covers about half of the difference over this time, then shows the final value.
constexpr float kTextAnimSeconds = 0.3f;
constexpr float kTextAnimShare = 0.5f;
// ProgressAnim moves by the whole difference per second, which matches this duration only while it
// is 1; another value needs the speed there divided by it.
constexpr float kProgressAnimSeconds = 1.0f;

// Overriding the sorting lets PanelLayer's value for the type place the layer, instead of its
// position under the root.
rt::Canvas& MakeLayer(rt::Runtime& runtime, const char* name, rt::GameObject& root, PANEL_TYPE type) {
    rt::GameObject& o = rt::createStretchedUIObject(runtime, name, &root);
    auto& canvas = o.addComponent<rt::Canvas>();
    canvas.overrideSorting = true;
    canvas.layer = PanelLayer(type);
    return canvas;
}

// Takes out all occurrences of the item and keeps the order of the rest; an item that is not
// listed changes nothing.
template <class T>
void Remove(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

GUIManager& GUIManager::Build(rt::Runtime& runtime, PanelInstance templates) {
    rt::GameObject& object = runtime.createObject("GUIManager");
    GUIManager& gui = object.addComponent<GUIManager>();
    rt::GameObject& root = rt::createStretchedUIObject(runtime, "Canvas", &object);
    gui.Root = &root.addComponent<rt::Canvas>();
    gui.RootRect = root.getComponent<rt::RectTransform>();
    gui.LayerUI = &MakeLayer(runtime, "LayerUI", root, PANEL_TYPE::UI);
    gui.LayerScreen = &MakeLayer(runtime, "LayerScreen", root, PANEL_TYPE::SCREEN);
    gui.LayerPopup = &MakeLayer(runtime, "LayerPopup", root, PANEL_TYPE::POPUP);
    gui.LayerNotify = &MakeLayer(runtime, "LayerNotify", root, PANEL_TYPE::NOTIFICATION);
    gui.LayerLoading = &MakeLayer(runtime, "LayerLoading", root, PANEL_TYPE::LOADING);
    gui.SetTemplates(std::move(templates));
    return gui;
}

void GUIManager::awake() {
    // Panels left in the layers at design time are not the manager's.
    DestroyPanelsLeftInLayers();
    Singleton<GUIManager>::awake();
}

// The UI and loading layers are not touched, so what is placed there at design time stays.
void GUIManager::DestroyPanelsLeftInLayers() {
    DestroyChildren(LayerScreen);
    DestroyChildren(LayerPopup);
    DestroyChildren(LayerNotify);
}

// Needs the EventGlobalManager to exist already. A starting scene load shows the loading screen
// through these events; hiding it is left to a call of FinishLoading.
void GUIManager::Init() {
    DestroyPanelsLeftInLayers();
    ReloadCamera();
    EventGlobalManager* events = EventGlobalManager::Instance();
    events->OnStartLoadScene.Subscribe(this, &GUIManager::StartLoading);
    events->OnFinishLoadScene.Subscribe(this, &GUIManager::ReloadCamera);
}

void GUIManager::DestroyChildren(rt::Canvas* parent) {
    if (!parent) return;
    // A copy, so that destroying children cannot disturb the list being walked.
    const std::vector<rt::Transform*> children = parent->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) runtime().destroy((*it)->gameObject());
}

void GUIManager::ReloadCamera() {
    // A camera already held is kept. On equal priority the first one found wins, and with no
    // camera at all MainCamera stays empty.
    if (!MainCamera) {
        // The scene's main camera: the active camera that films (the highest priority).
        rt::Camera* best = nullptr;
        for (rt::Camera* camera : runtime().findObjectsOfType<rt::Camera>())
            if (!best || camera->priority > best->priority) best = camera;
        MainCamera = best;
    }
}

// Opens the panel for an id and returns it, never null: a missing template or layer throws before
// anything is listed. An id has one instance, created on first use and reused from initiedPanels
// afterwards. An already open popup moves to the top, while an already listed notification keeps
// its place.
UIPanel* GUIManager::NewPanel(UI_PANEL id) {
    const PANEL_TYPE type = GameHelper::GetPanelType(UI_PANELName(id));
    UIPanel* panel = GetPanel(id);
    if (!panel) {
        const PanelTemplate* found = GetTemplate(id);
        rt::Canvas* layer = GetRootByType(type);
        if (!found || !layer)
            throw std::logic_error("no panel template for \"" + std::string(UI_PANELName(id)) + "\"");
        panel = &found->create(runtime(), layer->gameObject());
        initiedPanels[id] = panel;
    }
    switch (type) {
        case PANEL_TYPE::NOTIFICATION:
            if (std::find(showingNotifications.begin(), showingNotifications.end(), panel) == showingNotifications.end())
                showingNotifications.push_back(panel);
            break;
        case PANEL_TYPE::POPUP:
            Remove(showingPopups, panel);
            showingPopups.push_back(panel);
            break;
        // Every type other than notification and popup is handled as a screen, including UI and
        // loading panels.
        default: {
            // A screen already on its way out is not closed again.
            UIPanel* current = GetCurrentScreen();
            // Done before the stack changes, while its top is still the screen being left.
            if (current && current->gameObject().activeSelf() && !current->IsLeaving()) current->Close(false);
            if (std::find(screenStack.begin(), screenStack.end(), panel) != screenStack.end())
                screenStack = MakeElementToTopStack(panel, screenStack);
            else
                screenStack.push_back(panel);
            break;
        }
    }
    // Last among its siblings means drawn over the other panels of the same layer; this also lifts
    // a reused panel that was opened earlier.
    panel->transform().setAsLastSibling();
    panel->gameObject().setActive(true);
    return panel;
}

UIPanel* GUIManager::GetPanel(UI_PANEL id) const {
    auto it = initiedPanels.find(id);
    return it == initiedPanels.end() ? nullptr : it->second;
}

const PanelTemplate* GUIManager::GetTemplate(UI_PANEL id) const { return Templates.Find(id); }

rt::Canvas* GUIManager::GetRootByType(PANEL_TYPE type) const {
    switch (type) {
        case PANEL_TYPE::UI: return LayerUI;
        case PANEL_TYPE::SCREEN: return LayerScreen;
        case PANEL_TYPE::POPUP: return LayerPopup;
        case PANEL_TYPE::NOTIFICATION: return LayerNotify;
        case PANEL_TYPE::LOADING: return LayerLoading;
        case PANEL_TYPE::NONE: break;
    }
    return nullptr;
}

// The back of the stack is the current screen; the entries before it are what GoBackLastScreen
// returns to.
UIPanel* GUIManager::GetCurrentScreen() const { return screenStack.empty() ? nullptr : screenStack.back(); }

UIPanel* GUIManager::GetTopPopup() const {
    UIPanel* const* last = Utils::GetLast(&showingPopups);
    return last ? *last : nullptr;
}

// Returns a reordered copy and leaves the given stack alone: [A, B, C] with B gives [A, C, B]. A
// panel that is not in the stack is not added.
GUIManager::PanelStack GUIManager::MakeElementToTopStack(UIPanel* panel, const PanelStack& stack) {
    PanelStack result;
    result.reserve(stack.size());
    bool held = false;
    for (UIPanel* entry : stack) {
        if (entry == panel)
            held = true;
        else
            result.push_back(entry);
    }
    if (held) result.push_back(panel);
    return result;
}

void GUIManager::GoBackLastScreen() {
    if (screenStack.empty()) return;
    UIPanel* left = screenStack.back();
    // Popped before closing, so code reached from Close already sees the previous screen as the
    // current one.
    screenStack.pop_back();
    left->Close(false);
    UIPanel* current = GetCurrentScreen();
    // Returning to the main screen, or to an empty stack, goes through the ShowMainScreen callback
    // instead of NewPanel; without a callback nothing is opened.
    if (!current || current->GetID() == UI_PANEL::MainScreen) {
        if (ShowMainScreen) ShowMainScreen();
        return;
    }
    // The qualified name calls the base class's OnAppear directly, so an override in the panel's
    // own class does not run on the way back.
    NewPanel(current->GetID())->UIPanel::OnAppear(0.0f);
}

// Only updates the lists; closing is the caller's part. A dismissed current screen stays in the
// stack here, and the main screen is asked for through the callback.
void GUIManager::Dismiss(UIPanel* panel) {
    Remove(showingPopups, panel);
    Remove(showingNotifications, panel);
    if (panel == GetCurrentScreen() && panel->GetID() != UI_PANEL::MainScreen && ShowMainScreen) ShowMainScreen();
}

// The pointer is fetched once and used for both steps, so even if Close changes the list, the same
// popup is unlisted.
void GUIManager::DismissTopPopup() {
    UIPanel* top = GetTopPopup();
    if (!top) return;
    top->Close();
    Dismiss(top);
}

void GUIManager::DismissPanelByID(UI_PANEL id) {
    UIPanel* panel = GetPanel(id);
    if (!panel) return;
    panel->Close();
    Dismiss(panel);
}

void GUIManager::ClearGUI() {
    // Covers hidden panels too, since created panels stay in the map. CloseImmediately must not
    // erase from the map during this walk.
    for (const auto& [id, panel] : initiedPanels) panel->CloseImmediately();
}

void GUIManager::AddPopupQueue(Action action) {
    // An empty action would hold up every opening queued after it.
    if (action) QueuePopup.push_back(std::move(action));
    CheckPopupQueue();
}

// Starts at most one queued opening, in the order they were added, and only while no popup is
// listed. Dismiss does not call this, so the next opening waits for another check.
void GUIManager::CheckPopupQueue() {
    if (!showingPopups.empty()) return;
    while (!QueuePopup.empty() && !QueuePopup.front()) QueuePopup.pop_front();
    if (QueuePopup.empty()) return;
    // Taken out of the queue before it runs, so an action that queues or checks again cannot start
    // itself a second time.
    Action next = std::move(QueuePopup.front());
    QueuePopup.pop_front();
    next();
}

// Switches the canvases and not the panels, so each panel's own active state is kept.
// Notifications, the UI layer and the loading layer are unaffected.
void GUIManager::ShowGUI() {
    if (LayerPopup) LayerPopup->setEnabled(true);
    if (LayerScreen) LayerScreen->setEnabled(true);
}

void GUIManager::HideGUI() {
    if (LayerPopup) LayerPopup->setEnabled(false);
    if (LayerScreen) LayerScreen->setEnabled(false);
}

void GUIManager::StartLoading() {
    if (LoadingUI) LoadingUI->setActive(true);
}

void GUIManager::FinishLoading() {
    if (LoadingUI) LoadingUI->setActive(false);
}

bool GUIManager::HasElementAtMousePos() const {
    rt::UIRaycaster* raycaster = runtime().uiRaycaster();
    if (!raycaster) return false;
    std::vector<rt::GameObject*> hits;
    raycaster->raycast(runtime().input().pointerPosition(), hits);
    // Hits on objects outside the UI layer do not count, so such an object under the pointer does
    // not make this true.
    return std::any_of(hits.begin(), hits.end(), [](const rt::GameObject* hit) { return hit->layer == rt::kUILayer; });
}

void GUIManager::TracePanel(std::string_view event, UIPanel& panel) {
    // Looked up, not created: a manager without the game around it traces nothing.
    const std::vector<GameManager*> managers = runtime().findObjectsOfType<GameManager>();
    if (!managers.empty()) managers.front()->TraceEvent(event, {{"panel", UI_PANELName(panel.GetID())}});
}

// Counts a label from the old value towards the new one, then writes the exact target. From 0 to
// 300 at 0.02 s per step the speed is 0.02 * (300 / 0.3) * 0.5 = 10, so about 15 steps reach
// roughly 150 before the text jumps to 300. Falling values work the same way with a negative
// speed.
rt::Sequence GUIManager::TextAnim(UILabel& label, int64_t oldValue, int64_t newValue) {
    // Written through the façade, so the label's text reads back what is shown; a label destroyed
    // during the count is skipped.
    const rt::Ref<UILabel> target(&label);
    const auto write = [&target](int64_t value) {
        if (UILabel* shown = target.get()) shown->setText(Utils::ToFormatString(value));
    };
    const float step = rt::Runtime::current().time().fixedDeltaTime;
    int64_t currentValue = oldValue;
    const float speed = step * (static_cast<float>(newValue - oldValue) / kTextAnimSeconds) * kTextAnimShare;
    // A change this small would move by one or less per step, so it is shown at once: a difference
    // of 20 at 0.02 s gives about 0.67.
    if (speed >= -1.0f && speed <= 1.0f) {
        write(newValue);
        co_return;
    }
    // Whole counts per step, rounded: the step length is not exact in binary, so 0.02 s at 1000
    // per second comes out as 9.9999 and would count in nines.
    const int64_t increment = std::llround(speed);
    float progress = 0.0f;
    co_await rt::nextPhysicsStep();
    while (true) {
        progress += step;
        currentValue += increment;
        write(currentValue);
        if (progress >= kTextAnimSeconds) break;
        co_await rt::nextPhysicsStep();
    }
    // Rounding and the half share leave the count away from the target, so the final value is
    // written explicitly.
    write(newValue);
}

// Fills the bar evenly over about a second: 0.2 to 0.7 at 0.02 s per step adds 0.01 each time, for
// about 50 steps. The bar is held by plain reference, so it must outlive the sequence.
rt::Sequence GUIManager::ProgressAnim(rt::Image& bar, float oldValue, float newValue) {
    const float step = rt::Runtime::current().time().fixedDeltaTime;
    float currentValue = oldValue;
    const float speed = (newValue - oldValue) * step;
    float progress = 0.0f;
    co_await rt::nextPhysicsStep();
    while (true) {
        progress += step;
        currentValue += speed;
        bar.fillAmount = currentValue;
        if (progress >= kProgressAnimSeconds) break;
        co_await rt::nextPhysicsStep();
    }
    // Removes the rounding error that the repeated additions build up.
    bar.fillAmount = newValue;
}
