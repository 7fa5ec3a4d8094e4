/*
 * Looks up sounds in ListSfx, by a direct scan for pitch and through a map built on first use for
 * clips.
 */
#include "core/content/SoundConfig.hpp"

float SoundConfig::GetPitchVariation(TYPE_SOUND typeSound) const {
    for (const Sfx& sfx : ListSfx)
        if (sfx.m_typeSound == typeSound) return sfx.pitchVariation;
    return 0.0f;
}

const rt::AudioClip* SoundConfig::GetAudio(TYPE_SOUND typeSound) {
    // Entries added to ListSfx after the first call are not seen here, though GetPitchVariation
    // does see them.
    if (!dictAudioClip) {
        dictAudioClip.emplace();
        // For a sound listed twice, emplace keeps the first clip, matching the first match
        // GetPitchVariation returns.
        for (const Sfx& sfx : ListSfx) dictAudioClip->emplace(sfx.m_typeSound, sfx.m_audioClip);
    }
    auto it = dictAudioClip->find(typeSound);
    if (it == dictAudioClip->end()) it = dictAudioClip->find(TYPE_SOUND::BUTTON);
    return it == dictAudioClip->end() ? nullptr : &it->second;
}
