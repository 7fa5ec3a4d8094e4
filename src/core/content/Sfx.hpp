#pragma once
// One effect of the sound record: the clip played for an effect identifier, and how far its
// pitch wanders from play to play.
#include "core/content/TYPE_SOUND.hpp"
#include "runtime/audio/AudioClip.hpp"

struct Sfx {
    rt::AudioClip m_audioClip;
    TYPE_SOUND m_typeSound = TYPE_SOUND::NONE;
    // Each play runs at a rate picked in [1 - pitchVariation, 1 + pitchVariation].
    float pitchVariation = 0.0f;

    const rt::AudioClip& Audioclip() const { return m_audioClip; }
    rt::AudioClip& Audioclip() { return m_audioClip; }
};
