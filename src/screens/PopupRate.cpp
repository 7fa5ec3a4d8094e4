/*
 * Opens the rating popup, plays its star animation and turns its buttons into a store visit or a
 * plain close. Show gets the panel through OpenShown and calls OnAppear, which starts
 * StarAnimation as a sequence and, unless the panel is already open, runs the base's opening too.
 * OnDisappear clears the slot behind Instance.
 */
#include "screens/PopupRate.hpp"

#include <glm/vec3.hpp>

#include "core/GameManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tweens.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"
#include "ui/ShownPanel.hpp"

namespace {

using Kind = PanelLayout::NodeKind;

}  // namespace

void PopupRate::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    std::vector<PanelLayout::Need> needs{{"RateButton", Kind::Button}, {"LaterButton", Kind::Button},
                                         {"CloseButton", Kind::Button}};
    for (const char* star : kStarNodes) needs.push_back({star, Kind::Any});
    templates.Add<PopupRate>(UI_PANEL::PopupRate, PanelLayout::Load(contentDir, "popup_rate"), needs);
}

PopupRate* PopupRate::Show() {
    // Runs without an interface (headless matches) have no manager to open panels with.
    GUIManager* gui = GUIManager::Existing();
    if (!gui) return nullptr;
    PopupRate& panel = OpenShown<PopupRate>(*gui, UI_PANEL::PopupRate);
    panel.OnAppear();
    return &panel;
}

PopupRate* PopupRate::Instance() { return ShownPanel<PopupRate>().get(); }

void PopupRate::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    stars.clear();
    for (const char* star : kStarNodes) stars.push_back(&nodes.Node(star));
    btnRate = &PanelButtons::Bind(nodes, "RateButton");
    btnLater = &PanelButtons::Bind(nodes, "LaterButton");
    CloseButton = &PanelButtons::Bind(nodes, "CloseButton");
}

void PopupRate::OnAppear(float) {
    // The old sequence must stop before a new one starts, or it would go on growing stars that the
    // new one has just reset.
    stopSequence(starSequence_);
    starSequence_ = startSequence(StarAnimation());
    if (isInited) return;
    UIPanel::OnAppear(0.0f);
}

rt::Sequence PopupRate::StarAnimation() {
    // All stars go to 0 before the first one grows, so a replay starts from an empty row. The kill
    // comes first because a tween still running would overwrite that zero scale.
    for (const rt::Ref<rt::GameObject>& star : stars)
        if (star) {
            runtime().tweens().kill(&star->transform());
            star->transform().setLocalScale(glm::vec3(0.0f));
        }
    for (const rt::Ref<rt::GameObject>& star : stars) {
        if (rt::GameObject* object = star.get()) {
            rt::Transform* t = &object->transform();
            rt::TweenOptions grow;
            grow.onComplete = [t] { rt::tweenLocalScale(*t, glm::vec3(1.0f), kStarSettleSeconds); };
            rt::tweenLocalScale(*t, glm::vec3(kStarOvershoot), kStarGrowSeconds, grow);
        }
        // The gap is shorter than the growth, so the stars overlap: they start at about 0, 0.1,
        // 0.2, 0.3 and 0.4 s, and the last one settles at about 0.4 + 0.25 + 0.15 = 0.8 s.
        co_await rt::seconds(kStarGapSeconds);
    }
}

void PopupRate::Rate() {
    const GameManager* gm = GameManager::Instance();
    // Without a game manager or an address no page is opened and the popup just closes.
    if (gm && !gm->GameSetting.StoreAddress.empty()) runtime().urlOpener().openURL(gm->GameSetting.StoreAddress);
    Close();
}

void PopupRate::Refuse() { Close(); }

void PopupRate::RegisterEvent() {
    UIPanel::RegisterEvent();
    buttons_.Wire(*btnRate, [this] { Rate(); });
    buttons_.Wire(*btnLater, [this] { Refuse(); });
    buttons_.Wire(*CloseButton, [this] { Refuse(); });
}

void PopupRate::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    buttons_.UnwireAll();
}

void PopupRate::OnDisappear() {
    UIPanel::OnDisappear();
    runtime().time().timeScale = 1.0f;
    // Another popup may hold the slot by now, and its entry must stay.
    if (ShownPanel<PopupRate>().get() == this) ShownPanel<PopupRate>() = nullptr;
}
