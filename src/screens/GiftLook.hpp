#pragma once
// How the ready gift moves (data/gift.json): the shake of the gift picture and the glow behind it.
#include <filesystem>

struct GiftLook {
    // The picture swings sideways a number of times, bounces, then rests a while.
    float shakeOffset = 14.0f;  // reference pixels to each side
    int shakeSwings = 4;
    float shakeSwingSeconds = 0.06f;
    float shakeBounceScale = 1.12f;
    float shakeBounceSeconds = 0.15f;
    float shakeRestSeconds = 0.8f;
    // The glow grows and brightens, then shrinks and dims, over and over.
    float glowSmallScale = 0.9f;
    float glowLargeScale = 1.15f;
    float glowDimAlpha = 0.35f;
    float glowBrightAlpha = 0.8f;
    float glowHalfSeconds = 0.6f;

    // Throws ContentError naming the file, the field and the problem.
    static GiftLook Load(const std::filesystem::path& contentDir);
};
