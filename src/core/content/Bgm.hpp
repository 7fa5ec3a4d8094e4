#pragma once
// One music track of the sound record. Several entries may share a name: a request for the
// name picks one of them.
#include <string>

#include "runtime/audio/AudioClip.hpp"

struct Bgm {
    std::string name;
    rt::AudioClip track;
};
