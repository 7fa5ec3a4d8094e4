/*
 * Shows the panel after a lost match and offers two ways on, retry or skip. Show records the
 * result, opens the panel through the GUI manager and calls OnAppear, whose Init fills the labels,
 * hides the retry button and saves. From then on update counts the timer down until retry comes
 * back. Bind has to run before Init, because Init writes through the raw pointers set there.
 */
#include "screens/DefeatScreen.hpp"

#include <string>

#include "core/Database.hpp"
#include "core/GameManager.hpp"
#include "core/content/CodeTexts.hpp"
#include "core/content/StringTable.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Label.hpp"
#include "services/AnalyticManager.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"
#include "ui/ShownPanel.hpp"
#include "util/Utils.hpp"

namespace {

using Kind = PanelLayout::NodeKind;

}  // namespace

void DefeatScreen::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    templates.Add<DefeatScreen>(UI_PANEL::DefeatScreen, PanelLayout::Load(contentDir, "defeat_screen"),
                                {{"RetryButton", Kind::Button},
                                 {"SkipButton", Kind::Button},
                                 {"LevelLabel", Kind::Label},
                                 {"CoinBalance", Kind::Label}});
}

// The names looked up here are the ones AddTemplate demands of the layout, so a rename has to be
// made in both places. The pointers are filled before Wire dereferences two of them.
void DefeatScreen::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    retryButton = &PanelButtons::Bind(nodes, "RetryButton");
    skipLevelButton = &PanelButtons::Bind(nodes, "SkipButton");
    levelLb = &nodes.Get<rt::Label>("LevelLabel");
    myGoldLb = &nodes.Get<rt::Label>("CoinBalance");
    // Retry and skip belong to the buttons for good, as the layout pairs them.
    buttons_.Wire(*retryButton, [this] { Retry(); });
    buttons_.Wire(*skipLevelButton, [this] { SkipLevel(); });
}

void DefeatScreen::Show() {
    // Written ahead of the GUIManager check, so the defeat is on record even when no panel can
    // open.
    LastMatchResult() = MatchResult{false, 0, rt::Runtime::current().time().time};
    GUIManager* gui = GUIManager::Existing();
    if (!gui) return;
    DefeatScreen& panel = OpenShown<DefeatScreen>(*gui, UI_PANEL::DefeatScreen);
    panel.OnAppear();
}

DefeatScreen* DefeatScreen::Instance() { return ShownPanel<DefeatScreen>().get(); }

void DefeatScreen::OnAppear(float dismissTimer) {
    // With isInited already set nothing below runs, so a repeated call neither restarts the retry
    // delay nor saves again.
    if (isInited) return;
    UIPanel::OnAppear(dismissTimer);
    Init();
}

void DefeatScreen::Init() {
    const GameData& data = GameManager::Instance()->Data;
    timer = kRetryDelay;
    levelLb->setText(StringTable::Game().Text(code_text::kLevelResult, {{"level", std::to_string(data.User.Level)}}));
    currentGold = data.User.Money;
    retryButton->gameObject().setActive(false);
    // A level failed is progress the player would mind losing.
    Database::SaveData();
    myGoldLb->setText(Utils::ToFormatString(currentGold));
}

void DefeatScreen::update() {
    timer -= runtime().time().deltaTime;
    // The test is strict: from 3 seconds, frames of 0.5 bring the timer to exactly 0 on the sixth,
    // and retry appears on the seventh at -0.5.
    if (timer < 0.0f) retryButton->gameObject().setActive(true);
}

void DefeatScreen::Retry() { GameManager::Instance()->Retry(); }

void DefeatScreen::SkipLevel() {
    AnalyticManager::LogEvent("skip_lv");
    GameManager::Instance()->NextLevel();
}

void DefeatScreen::OnDisappear() {
    UIPanel::OnDisappear();
    ShownPanel<DefeatScreen>().reset();
}
