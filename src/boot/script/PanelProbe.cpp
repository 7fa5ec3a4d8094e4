/*
 * Answers questions about the interface from the live panels, with nothing cached between calls.
 * Most queries go through ShowingPanel first, so a panel that is hidden or leaving counts as
 * absent. PressPoint goes furthest: it lays the canvases out, takes the middle of the button and
 * sends a raycast there to learn whether the press would reach that button.
 */
#include "boot/script/PanelProbe.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/CanvasLayout.hpp"
#include "runtime/ui/CanvasScaler.hpp"
#include "runtime/ui/CanvasSystem.hpp"
#include "runtime/ui/GreyscaleEffect.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/PointerTarget.hpp"
#include "runtime/ui/RichText.hpp"
#include "runtime/ui/UIRaycaster.hpp"
#include "ui/GUIManager.hpp"
#include "ui/UIPanel.hpp"

namespace {

// Disabled or inactive targets do not count, so a press passes on to the parents of such an
// object.
bool HasPointerTarget(const rt::GameObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<const rt::PointerTarget*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The object a press at `point` reaches, as the event system finds it: the nearest object with
// pointer targets at or above the topmost element hit.
const rt::GameObject* PressedObject(rt::Runtime& runtime, glm::vec2 point, std::string& topmost) {
    rt::UIRaycaster* raycaster = runtime.uiRaycaster();
    if (!raycaster) return nullptr;
    std::vector<rt::GameObject*> hits;
    raycaster->raycast(point, hits);
    if (hits.empty()) return nullptr;
    // Named by its layout path when it belongs to a panel.
    topmost = hits.front()->name;
    // The nearest panel at or above the hit gives the prefix; `topmost` is set before the search
    // for a target, so an error can name the covering element even if nothing there takes a press.
    for (const rt::GameObject* o = hits.front(); o; o = o->parent())
        if (UIPanel* owner = o->getComponent<UIPanel>()) {
            topmost = std::string(UI_PANELName(owner->GetID())) + "/" + topmost;
            break;
        }
    // A hit on a label inside a button climbs from the label to the button, which is then the
    // object pressed.
    for (const rt::GameObject* o = hits.front(); o; o = o->parent())
        if (HasPointerTarget(*o)) return o;
    return nullptr;
}

}  // namespace

std::string PanelProbe::CurrentScreen() const {
    const GUIManager* gui = GUIManager::Instance();
    UIPanel* screen = gui ? gui->GetCurrentScreen() : nullptr;
    return screen ? std::string(UI_PANELName(screen->GetID())) : "none";
}

std::vector<std::string> PanelProbe::ShowingPopups() const {
    std::vector<std::string> names;
    if (const GUIManager* gui = GUIManager::Instance())
        for (UIPanel* popup : gui->ShowingPopups()) names.emplace_back(UI_PANELName(popup->GetID()));
    return names;
}

UIPanel* PanelProbe::ShowingPanel(UI_PANEL id) const {
    const GUIManager* gui = GUIManager::Instance();
    UIPanel* panel = gui ? gui->GetPanel(id) : nullptr;
    // GetPanel may hand back a panel that is not on display, hence the checks for active and
    // leaving.
    if (!panel || !panel->gameObject().activeInHierarchy() || panel->IsLeaving()) return nullptr;
    const auto& popups = gui->ShowingPopups();
    // Being active is not enough: the panel must also be the current screen or one of the open
    // popups.
    const bool listed = gui->GetCurrentScreen() == panel || std::find(popups.begin(), popups.end(), panel) != popups.end();
    return listed ? panel : nullptr;
}

std::optional<std::string> PanelProbe::LabelText(const PanelPath& path, std::string& error) const {
    UIPanel* panel = ShowingPanel(path.panel);
    if (!panel) {
        error = fmt::format("{} is not showing", UI_PANELName(path.panel));
        return std::nullopt;
    }
    const rt::GameObject* node = panel->LayoutNode(path.node);
    const rt::Label* label = node ? node->getComponent<rt::Label>() : nullptr;
    if (!label) {
        // The two messages tell a node of the wrong kind from a name the layout does not have.
        error = node ? fmt::format("{} is not a label", path.ToString())
                     : fmt::format("{} has no node \"{}\" in its layout", UI_PANELName(path.panel), path.node);
        return std::nullopt;
    }
    if (!label->richText) return label->text();
    std::vector<rt::TextRun> runs;
    rt::parseRichText(label->text(), runs);
    std::string shown;
    // The runs are joined in order, which leaves the text without the markup that split it.
    for (const rt::TextRun& run : runs) shown += run.text;
    return shown;
}

bool PanelProbe::NodeShown(const PanelPath& path) const {
    const UIPanel* panel = ShowingPanel(path.panel);
    const rt::GameObject* node = panel ? panel->LayoutNode(path.node) : nullptr;
    return node && node->activeInHierarchy();
}

bool PanelProbe::NodeGreyed(const PanelPath& path) const {
    const UIPanel* panel = ShowingPanel(path.panel);
    // Climbs from the node through all its parents, so a button inside a greyed group counts as
    // grey. A panel that is not showing or an unknown node gives false.
    for (const rt::GameObject* o = panel ? panel->LayoutNode(path.node) : nullptr; o; o = o->parent())
        if (const auto* grey = o->getComponent<rt::GreyscaleEffect>(); grey && grey->enabled()) return true;
    return false;
}

// The checks go from the panel down to the pointer hit, and the first that fails sets `error`.
// ScreenPilot puts that text in its report, so each check names its own cause.
std::optional<glm::vec2> PanelProbe::PressPoint(const PanelPath& path, std::string& error) const {
    const std::string name = path.ToString();
    UIPanel* panel = ShowingPanel(path.panel);
    if (!panel) {
        error = fmt::format("{} is not showing (screen {}, popups [{}])", UI_PANELName(path.panel), CurrentScreen(),
                            fmt::join(ShowingPopups(), ", "));
        return std::nullopt;
    }
    rt::GameObject* node = panel->LayoutNode(path.node);
    if (!node) {
        error = fmt::format("{} has no node \"{}\" in its layout", UI_PANELName(path.panel), path.node);
        return std::nullopt;
    }
    const rt::Button* button = node->getComponent<rt::Button>();
    if (!button) {
        error = fmt::format("{} is not a button", name);
        return std::nullopt;
    }
    if (!node->activeInHierarchy()) {
        error = fmt::format("{} is not active", name);
        return std::nullopt;
    }
    if (!button->enabled() || !button->isInteractable()) {
        error = fmt::format("{} is not interactable", name);
        return std::nullopt;
    }
    rt::CanvasSystem* system = rt::CanvasSystem::of(runtime_);
    if (!system) {
        error = "the interface has no event system";
        return std::nullopt;
    }
    const glm::ivec2 window = system->windowSize();
    rt::CanvasLayout layout;
    // Laid out anew on each call, so the point follows a button that has moved or a window that
    // was resized.
    layout.compute(runtime_, window);
    const rt::LaidOutElement* element = nullptr;
    for (const rt::LaidOutCanvas* canvas : layout.canvases())
        for (const rt::LaidOutElement& e : canvas->elements)
            if (e.object == node) element = &e;
    // The node can be active and still have no element in the layout, so this is checked apart
    // from activeInHierarchy.
    if (!element) {
        error = fmt::format("{} is not drawn (its canvas is hidden)", name);
        return std::nullopt;
    }
    // A fully transparent or empty rectangle offers a player nothing to aim at. Width and height
    // are tested separately, as either one at zero is enough.
    if (element->alpha <= 0.0f || element->max.x <= element->min.x || element->max.y <= element->min.y) {
        error = fmt::format("{} is not visible (opacity {:.2f}, size {:.0f}x{:.0f})", name, element->alpha,
                            element->max.x - element->min.x, element->max.y - element->min.y);
        return std::nullopt;
    }
    // The middle is found in window coordinates, then converted: corners (100, 200) and (300, 260)
    // give (200, 230) before the conversion. The raycast and the caller both use the converted
    // point.
    const glm::vec2 point = rt::windowToCanvas((element->min + element->max) * 0.5f, window);
    std::string topmost;
    const rt::GameObject* reached = PressedObject(runtime_, point, topmost);
    // The object reached must be the node itself; a press that lands on a child counts, because
    // PressedObject climbs to the nearest target.
    if (reached != node) {
        error = topmost.empty() ? fmt::format("{} is not hit by the pointer (nothing there takes a press)", name)
                                : fmt::format("{} is covered by {}", name, topmost);
        return std::nullopt;
    }
    return point;
}
