#pragma once
// The game's sounds, each built by a function of its own. Effects peak a little below full
// scale; the music loops sit well under them.
#include <vector>

#include "Synth.hpp"

struct SoundRecipe {
    const char* name;  // the file is <name>.wav
    Synth (*make)();
};

std::vector<SoundRecipe> EffectRecipes();
std::vector<SoundRecipe> MusicRecipes();
