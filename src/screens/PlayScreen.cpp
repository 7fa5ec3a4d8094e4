/*
 * Registers the match overlay's template, opens the panel and fills in its two labels. Bind takes
 * the labels from the layout, Init copies the balance and the level from the user data into them,
 * and a ShownPanel slot holds the open panel for Instance from Show until OnDisappear.
 */
#include "screens/PlayScreen.hpp"

#include "core/GameManager.hpp"
#include "runtime/ui/Label.hpp"
#include "screens/ScreenTexts.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelNodes.hpp"
#include "ui/ShownPanel.hpp"

namespace {
constexpr const char* kPlayLayout = "play_screen";
constexpr const char* kPlayLevel = "LevelLabel";
constexpr const char* kPlayMoney = "CoinBalance";
}  // namespace

PlayScreen* PlayScreen::Instance() { return ShownPanel<PlayScreen>().get(); }

void PlayScreen::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    using Kind = PanelLayout::NodeKind;
    templates.Add<PlayScreen>(UI_PANEL::PlayScreen, PanelLayout::Load(contentDir, kPlayLayout),
                              {{kPlayLevel, Kind::Label}, {kPlayMoney, Kind::Label}});
}

void PlayScreen::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    levelLabel = &nodes.Get<rt::Label>(kPlayLevel);
    money = &nodes.Get<rt::Label>(kPlayMoney);
}

void PlayScreen::Show() {
    auto* panel = static_cast<PlayScreen*>(GUIManager::Instance()->NewPanel(UI_PANEL::PlayScreen));
    // The slot is filled before the panel appears, so Instance already answers during the opening.
    ShownPanel<PlayScreen>() = panel;
    panel->UIPanel::OnAppear(0.0f);
    panel->Init();
}

void PlayScreen::OnAppear(float) {
    UIPanel::OnAppear(0.0f);
    Init();
}

void PlayScreen::Init() {
    // Read once: a balance that changes later stays unseen here until Init runs again.
    const UserData& user = GM()->Data.User;
    money->setText(CoinText(user.Money));
    levelLabel->setText(LevelTitle(user.Level));
}

void PlayScreen::OnDisappear() {
    UIPanel::OnDisappear();
    ShownPanel<PlayScreen>().reset();
}
