#include "screens/PopupRate.hpp"

#include <glm/vec3.hpp>

#include "app/GameManager.hpp"
#include "audio/AudioAssistant.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tweens.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"

namespace {

using Kind = PanelLayout::NodeKind;

rt::Ref<PopupRate>& ShownPopup() {
    return rt::Runtime::current().typeStates().get<rt::Ref<PopupRate>>(typeid(PopupRate));
}

}  // namespace

void PopupRate::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    std::vector<PanelLayout::Need> needs{{"btnRate", Kind::Button}, {"btnLater", Kind::Button},
                                         {"CloseButton", Kind::Button}};
    for (const char* star : kStarNodes) needs.push_back({star, Kind::Any});
    templates.Add<PopupRate>(UI_PANEL::PopupRate, PanelLayout::Load(contentDir, "popup_rate"), needs);
}

PopupRate* PopupRate::Show() {
    // Runs without an interface (headless matches) have no manager to open panels with.
    GUIManager* gui = GUIManager::Existing();
    if (!gui) return nullptr;
    auto* panel = static_cast<PopupRate*>(gui->NewPanel(UI_PANEL::PopupRate));
    ShownPopup() = panel;
    panel->OnAppear();
    return panel;
}

PopupRate* PopupRate::Instance() { return ShownPopup().get(); }

void PopupRate::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    stars.clear();
    for (const char* star : kStarNodes) stars.push_back(&nodes.Node(star));
    btnRate.Bind(nodes, "btnRate");
    btnLater.Bind(nodes, "btnLater");
    CloseButton.Bind(nodes, "CloseButton");
}

void PopupRate::OnAppear(float) {
    stopSequence(starSequence_);
    starSequence_ = startSequence(StarAnimation());
    if (isInited) return;
    UIPanel::OnAppear(0.0f);
}

rt::Sequence PopupRate::StarAnimation() {
    for (const rt::Ref<rt::GameObject>& star : stars)
        if (star) {
            runtime().tweens().kill(&star->transform());
            star->transform().localScale = glm::vec3(0.0f);
        }
    for (const rt::Ref<rt::GameObject>& star : stars) {
        if (rt::GameObject* object = star.get()) {
            rt::Transform* t = &object->transform();
            rt::TweenOptions grow;
            grow.onComplete = [t] { rt::tweenLocalScale(*t, glm::vec3(1.0f), kStarSettleSeconds); };
            rt::tweenLocalScale(*t, glm::vec3(kStarOvershoot), kStarGrowSeconds, grow);
        }
        co_await rt::seconds(kStarGapSeconds);
    }
}

void PopupRate::Rate() {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    const GameManager* gm = GameManager::Instance();
    if (gm && !gm->GameSetting.StoreAddress.empty()) runtime().platform().openURL(gm->GameSetting.StoreAddress);
    Close();
}

void PopupRate::Refuse() {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    Close();
}

void PopupRate::RegisterEvent() {
    UIPanel::RegisterEvent();
    btnRate.Wire([this] { Rate(); });
    btnLater.Wire([this] { Refuse(); });
    CloseButton.Wire([this] { Refuse(); });
}

void PopupRate::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    btnRate.Unwire();
    btnLater.Unwire();
    CloseButton.Unwire();
}

void PopupRate::OnDisappear() {
    UIPanel::OnDisappear();
    runtime().time().timeScale = 1.0f;
    if (ShownPopup().get() == this) ShownPopup() = nullptr;
}
