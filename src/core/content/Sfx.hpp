#pragma once
// One effect of the sound record: the clip played for an effect identifier.
#include "core/content/TYPE_SOUND.hpp"
#include "runtime/audio/AudioClip.hpp"

struct Sfx {
    rt::AudioClip m_audioClip;
    TYPE_SOUND m_typeSound = TYPE_SOUND::NONE;

    const rt::AudioClip& Audioclip() const { return m_audioClip; }
    rt::AudioClip& Audioclip() { return m_audioClip; }
};
