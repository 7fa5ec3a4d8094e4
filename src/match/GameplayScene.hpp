#pragma once
// The gameplay scene: the match controller with its templates (player, bot, the four arenas,
// the backdrops, the hit effect), the two follow cameras and the match's canvas (joystick, countdown,
// kill notice, the first level's hint).
#include <filesystem>

#include "match/HudSettings.hpp"
#include "match/MatchSettings.hpp"
#include "match/character/RigData.hpp"

namespace rt {
class Runtime;
}
class GameController;

// The designer data only the gameplay scene reads.
struct GameplayData {
    MatchSettings settings;
    RigData rig;
    HudSettings hud;
    // Throws ContentError naming the file, the field and the problem.
    static GameplayData Load(const std::filesystem::path& contentDir);
};

// Needs the start scene (the configuration holder supplies levels, arenas, backdrops, looks).
// The templates read `data` whenever they build, so it must outlive the runtime.
GameController& BuildGameplayScene(rt::Runtime& runtime, const GameplayData& data);
