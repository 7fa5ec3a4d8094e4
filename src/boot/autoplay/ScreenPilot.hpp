#pragma once
// Works the screens as a player would while the match pilot steers in matches: on the panel on
// top (the top popup, else the current screen) it presses the first button its rules choose,
// after a player's pause, through the same pointer press a player's finger makes. Which buttons
// are data (ScreenPilotSettings). Chances and pauses come from its own seeded generator, so a
// run with the same seed plays the same.
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "boot/autoplay/ScreenPilotSettings.hpp"
#include "boot/script/PanelProbe.hpp"
#include "boot/script/PointerTap.hpp"
#include "runtime/Random.hpp"

namespace rt {
class Runtime;
}
class UIPanel;

class ScreenPilot {
public:
    ScreenPilot(rt::Runtime& runtime, ScreenPilotSettings settings, uint64_t seed, std::ostream& err);

    // The coin balance the money limits of the rules look at (the saved record's by default).
    std::function<int()> balance;

    // Call once before every frame.
    void BeforeFrame();
    int Presses() const { return presses_; }
    // How many times a panel with rules stayed on top with nothing to press for stuckSeconds.
    int StuckReports() const { return stuckReports_; }

private:
    UIPanel* TopPanel() const;
    void BeginShowing(UIPanel* panel);
    double Now() const;
    float Pause();

    rt::Runtime& runtime_;
    ScreenPilotSettings settings_;
    rt::Random random_;
    std::ostream& err_;
    PanelProbe probe_;
    PointerTap tap_;
    UIPanel* watched_ = nullptr;  // the panel on top last frame
    std::vector<bool> chosen_;    // per rule of the watched panel: in play for this showing
    std::vector<bool> used_;      // per rule: pressed in this showing
    double pressAt_ = 0.0;        // no press before this game time
    double shownAt_ = 0.0;
    bool reported_ = false;
    int presses_ = 0;
    int stuckReports_ = 0;
};
