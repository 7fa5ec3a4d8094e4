#pragma once
// Scene settings of the match (data/match.json): the blank sticker slot, the two cameras, the
// effects, the kill notice and the physics solver's passes.
#include <filesystem>
#include <string>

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

// What a shove feels like beyond its forces: a freeze, a jolt of the view and a squash.
struct HitFeelSettings {
    float hitStopSeconds = 0.065f;    // real seconds game time stands still at a hit
    float shakePerStrength = 0.015f;  // view jolt, units per unit of shove strength
    float maxShake = 0.6f;
    float shakeSeconds = 0.3f;        // real seconds the jolt takes to die away
    float squash = 0.35f;             // how far the hit bot squashes (share of its height)
    float squashSeconds = 0.35f;      // game seconds the squash and its rebound last
};

// The trail that follows a shoved bot over the arena's edge.
struct FallStreakSettings {
    glm::vec4 color{1.0f};
    float width = 0.6f;        // diameter of the trail's head, units
    float seconds = 0.35f;     // how far back (in game seconds of the bot's path) the trail reaches
    float belowTiles = 0.6f;   // depth under the tile tops at which the bot counts as over the edge
};

struct MatchSettings {
    glm::vec4 blankSticker{1.0f};
    std::string titlePicture;  // shown on the backdrop's board until the first round's sticker
    CameraSettings mainCamera;
    CameraSettings closeCamera;
    float cameraBlendSeconds = 0.6f;  // when one camera takes over from the other
    float slowFrameScale = 1.0f;      // share of the window's width and height the scene is drawn at while frames run long
    int sceneHandOverTriangles = 0;   // the scene goes to the renderer in parts of this many triangles (0: whole)
    EffectSettings hitEffect;
    EffectSettings victoryEffect;
    EffectSettings growEffect;
    glm::vec4 botFlashColor{1.0f};
    float botFlashIntensity = 1.0f;
    float botFlashFadeOut = 0.25f;
    int killNoticePictures = 5;
    // Share of the frame's width the arena's board fills from the main camera.
    float boardWidthShare = 0.85f;
    HitFeelSettings hitFeel;
    FallStreakSettings fallStreak;
    // Passes of the physics solver per step during a match.
    int solverIterations = 10;

    // Throws ContentError naming the file, the field and the problem.
    static MatchSettings Load(const std::filesystem::path& contentDir);
};
