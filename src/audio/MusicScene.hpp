#pragma once
// Which music plays when: the scene's settings for the music source.
#include <string>

struct MusicScene {
    // Played, looping, from start-up and again after each match; empty for silence.
    std::string startTrack;
    // Played while a match runs; empty keeps the start track.
    std::string matchTrack;
    bool loop = true;
};
