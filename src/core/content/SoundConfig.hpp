#pragma once
// The designer-made record of clips and volumes (data/audio.json).
#include <map>
#include <optional>
#include <vector>

#include "core/content/Bgm.hpp"
#include "core/content/Sfx.hpp"

class SoundConfig {
public:
    float VolumeSFX = 1.0f;
    float VolumeBGM = 1.0f;
    std::vector<Sfx> ListSfx;
    std::vector<Bgm> ListBgm;

    // The clip for `typeSound`; the BUTTON clip when it has none; none when neither exists.
    const rt::AudioClip* GetAudio(TYPE_SOUND typeSound);
    // The pitch variation listed for `typeSound`; 0 when it has no entry of its own.
    float GetPitchVariation(TYPE_SOUND typeSound) const;

private:
    // Built from ListSfx by the first lookup, then kept.
    std::optional<std::map<TYPE_SOUND, rt::AudioClip>> dictAudioClip;
};
