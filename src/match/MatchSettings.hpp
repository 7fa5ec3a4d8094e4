#pragma once
// Scene settings of the match (data/match.json): the blank sticker slot, the two cameras, the
// effects and the kill notice.
#include <filesystem>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct CameraSettings {
    float distance = 10.0f;
    glm::vec3 viewDirection{0.0f, -0.6f, 0.8f};
    float damping = 0.2f;
    glm::vec3 framedPoint{0.0f, 1.0f, 0.0f};  // the point it frames, from the player's feet
    glm::vec3 followShare{1.0f};              // share of the player's move it follows, per axis
};

struct EffectSettings {
    glm::vec4 color{1.0f};
    float seconds = 1.0f;
};

struct MatchSettings {
    glm::vec4 blankSticker{1.0f};
    CameraSettings mainCamera;
    CameraSettings closeCamera;
    float cameraBlendSeconds = 0.6f;  // when one camera takes over from the other
    EffectSettings hitEffect;
    EffectSettings victoryEffect;
    EffectSettings growEffect;
    glm::vec4 botFlashColor{1.0f};
    float botFlashIntensity = 1.0f;
    float botFlashFadeOut = 0.25f;
    int killNoticePictures = 5;

    // Throws ContentError naming the file, the field and the problem.
    static MatchSettings Load(const std::filesystem::path& contentDir);
};
