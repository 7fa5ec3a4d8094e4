#pragma once
// Puts the designer's sound data to work in the start scene: the sound record into the
// configuration holder, the rumbles into the haptics, every clip preloaded, and the persistent
// AudioAssistant, whose music source starts the start track at the saved volume.
// Call after BuildStartScene.
#include "audio/AudioData.hpp"

namespace rt {
class Runtime;
}

void BuildAudio(rt::Runtime& runtime, AudioData data);
