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
    glm::vec4 baseColor{0.0f, 0.0f, 0.0f, 0.25f};
    glm::vec4 baseRingColor{1.0f, 1.0f, 1.0f, 0.7f};
    glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 0.88f};
};

struct CountdownLook {
    glm::vec2 position{0.0f, 300.0f};
    float fontSize = 300.0f;
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{1.0f, 0.48f, 0.1f, 1.0f};
    float outlineWidth = 14.0f;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{0.0f, -14.0f};
    bool drawFromPicture = false;
};

struct KillNoticeLook {
    glm::vec2 position{-318.0f, 430.0f};
    float flyFrom = -560.0f;
    glm::vec2 size{400.0f, 120.0f};
    glm::vec4 color{1.0f};
    std::string icon = "icon_star";
    float iconSize = 110.0f;
    glm::vec2 iconPosition{-150.0f, 0.0f};  // from the badge's centre
    float fontSize = 56.0f;
    glm::vec4 textColor{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 6.0f;
};

struct TutorialLook {
    std::string text;
    glm::vec2 position{0.0f, -620.0f};
    float fontSize = 44.0f;
    glm::vec4 color{1.0f};
    glm::vec2 backSize{600.0f, 150.0f};
    glm::vec4 backColor{0.0f, 0.0f, 0.0f, 0.6f};
    std::string handPicture = "ui_hand";
    float handSize = 170.0f;
    glm::vec2 handPosition{0.0f, -190.0f};  // from the hint's centre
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
