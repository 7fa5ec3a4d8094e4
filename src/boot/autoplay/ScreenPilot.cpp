/*
 * Each frame the pilot first finishes a tap under way, then finds the panel on top, draws afresh
 * which rules are in play when that panel changes, and after a pause walks the rules in order to
 * the first button that can be pressed. PanelProbe decides what is pressable and PointerTap
 * carries out the press.
 */
#include "boot/autoplay/ScreenPilot.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/GameManager.hpp"
#include "runtime/Runtime.hpp"
#include "ui/GUIManager.hpp"
#include "ui/UIPanel.hpp"

namespace {
const std::vector<ScreenPilotSettings::Rule> kNoRules;
}

ScreenPilot::ScreenPilot(rt::Runtime& runtime, ScreenPilotSettings settings, uint64_t seed, std::ostream& err)
    : balance([] {
          const GameManager* gm = GameManager::Instance();
          return gm ? gm->Data.User.Money : 0;
      }),
      runtime_(runtime),
      settings_(std::move(settings)),
      random_(seed),
      err_(err),
      probe_(runtime) {}

double ScreenPilot::Now() const { return runtime_.time().time; }

float ScreenPilot::Pause() { return random_.rangeFloat(settings_.delayMin, settings_.delayMax); }

UIPanel* ScreenPilot::TopPanel() const {
    const GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    // A popup that is leaving gives null here, so the screen beneath is not pressed until the
    // popup is gone.
    if (UIPanel* popup = gui->GetTopPopup()) return probe_.ShowingPanel(popup->GetID());
    UIPanel* screen = gui->GetCurrentScreen();
    return screen ? probe_.ShowingPanel(screen->GetID()) : nullptr;
}

// A null panel comes through here too, so a panel that goes away and returns counts as a new
// showing.
void ScreenPilot::BeginShowing(UIPanel* panel) {
    watched_ = panel;
    const auto it = panel ? settings_.panels.find(panel->GetID()) : settings_.panels.end();
    const auto& rules = it == settings_.panels.end() ? kNoRules : it->second;
    chosen_.assign(rules.size(), false);
    used_.assign(rules.size(), false);
    // The draw stands first, so a rule with chance 1 also uses up one random number and editing a
    // chance does not shift later draws.
    for (size_t i = 0; i < rules.size(); ++i) chosen_[i] = random_.value01() < rules[i].chance || rules[i].chance >= 1.0f;
    shownAt_ = Now();
    pressAt_ = shownAt_ + Pause();
    reported_ = false;
}

void ScreenPilot::BeforeFrame() {
    // The release of the last press goes out here, before any new choice is made.
    if (tap_.BeforeFrame(runtime_.input())) return;
    UIPanel* top = TopPanel();
    if (top != watched_) BeginShowing(top);
    if (!top || Now() < pressAt_) return;
    const auto it = settings_.panels.find(top->GetID());
    if (it == settings_.panels.end()) return;
    const auto& rules = it->second;
    std::vector<std::string> reasons;
    for (size_t i = 0; i < rules.size(); ++i) {
        const ScreenPilotSettings::Rule& rule = rules[i];
        if (!chosen_[i] || (rule.once && used_[i]) || (rule.after >= 0 && !used_[static_cast<size_t>(rule.after)]) ||
            (rule.minMoney > 0 && balance() < rule.minMoney) || (rule.when && !probe_.NodeShown(*rule.when)))
            continue;
        std::string error;
        if (probe_.NodeGreyed(rule.button)) {
            reasons.push_back(rule.button.ToString() + " is greyed out");
            if (!rule.optional) break;
            continue;
        }
        if (const auto point = probe_.PressPoint(rule.button, error)) {
            tap_.Start(*point);
            // Sends the press before this very frame; the release follows on the next call.
            tap_.BeforeFrame(runtime_.input());
            used_[i] = true;
            ++presses_;
            pressAt_ = Now() + Pause();
            return;
        }
        reasons.push_back(error);
        // A required rule that cannot be pressed ends the walk, so the rules after it wait for it.
        if (!rule.optional) break;
    }
    if (!reported_ && Now() - shownAt_ >= settings_.stuckSeconds) {
        reported_ = true;
        ++stuckReports_;
        err_ << "game: autoplay: nothing to press on " << UI_PANELName(top->GetID()) << " for "
             << settings_.stuckSeconds << " s (" << fmt::format("{}", fmt::join(reasons, "; ")) << ")\n";
    }
}
