#pragma once
// The match's on-screen pieces (data/hud.json): the joystick, the countdown number, the kill
// notice and the first level's hint.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

struct JoystickSettings {
    float range = 150.0f;
    float deadZone = 0.12f;
    float startArea = 0.3f;
    float baseSize = 300.0f;
    float knobSize = 140.0f;
    glm::vec4 baseColor{1.0f, 1.0f, 1.0f, 0.33f};
    glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 0.88f};
};

struct CountdownLook {
    glm::vec2 position{0.0f, 420.0f};
    float fontSize = 300.0f;
    glm::vec4 color{1.0f};
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
};

struct KillNoticeLook {
    glm::vec2 position{0.0f, 560.0f};
    float flyFrom = -760.0f;
    glm::vec2 size{560.0f, 150.0f};
    glm::vec4 color{1.0f};
    float fontSize = 84.0f;
    glm::vec4 textColor{1.0f};
};

struct TutorialLook {
    std::string text;
    glm::vec2 position{0.0f, -430.0f};
    float fontSize = 60.0f;
    glm::vec4 color{1.0f};
    float handSize = 230.0f;
    float handTravel = 170.0f;
    float handSeconds = 1.6f;
};

struct HudSettings {
    JoystickSettings joystick;
    CountdownLook countdown;
    KillNoticeLook killNotice;
    TutorialLook tutorial;

    // Throws ContentError naming the file, the field and the problem.
    static HudSettings Load(const std::filesystem::path& contentDir);
};
