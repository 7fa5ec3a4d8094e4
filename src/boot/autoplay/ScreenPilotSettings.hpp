#pragma once
// Which buttons the autoplay presses on which panel, and how fast (the "screens" part of
// data/autoplay.json).
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "boot/script/PanelPath.hpp"

struct ScreenPilotSettings {
    // One button a panel may get pressed. A rule is in play while its chance came up for this
    // showing of the panel, it is not used up, the balance reaches its minimum and the rule it
    // comes after (if any) was pressed in this showing and its `when` node (if any) is shown. The first rule
    // in play is pressed as soon as its button can be pressed; an optional rule whose button
    // cannot be pressed now is passed over instead of waited for.
    struct Rule {
        PanelPath button;
        float chance = 1.0f;    // drawn once each time the panel shows
        bool once = false;      // at most one press per showing
        int minMoney = 0;       // only while the balance is at least this
        bool optional = false;  // pass over when not pressable, rather than wait for it
        int after = -1;         // in play only once the rule at this index was pressed in this showing
        std::optional<PanelPath> when;  // in play only while this node of the panel is shown
    };
    float delayMin = 0.5f;  // game seconds a player takes before each press
    float delayMax = 1.5f;
    float stuckSeconds = 30.0f;  // a panel with rules but nothing pressable this long is reported
    std::map<UI_PANEL, std::vector<Rule>> panels;

    // Throws ContentError naming the file, the field and the problem.
    static ScreenPilotSettings Load(const std::filesystem::path& contentDir);
};
