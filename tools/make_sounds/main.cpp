// Writes the game's sound files: make_sounds <folder> (the game reads them from data/sounds/).
// The output is the same on every run, so the committed files can be checked against it.
#include <filesystem>
#include <iostream>

#include "Sounds.hpp"
#include "WavFile.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sounds <output folder>\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    std::vector<SoundRecipe> recipes = EffectRecipes();
    for (const SoundRecipe& recipe : MusicRecipes()) recipes.push_back(recipe);
    for (const SoundRecipe& recipe : recipes) {
        const Synth synth = recipe.make();
        const std::filesystem::path file = dir / (std::string(recipe.name) + ".wav");
        if (!WriteWav(file, synth.sampleRate(), synth.samples())) {
            std::cerr << "make_sounds: cannot write " << file.string() << "\n";
            return 1;
        }
        std::cout << file.string() << "\n";
    }
    return 0;
}
