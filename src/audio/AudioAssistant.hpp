#pragma once
// Plays the game's sound effects and music through the runtime's two audio sources, keeps their
// volumes in line with the player's sound switch, drops repeats of an effect within a short
// mixing window and changes the music track with a fade.
#include <cstdint>
#include <string>
#include <vector>

#include "audio/MusicScene.hpp"
#include "core/content/SoundConfig.hpp"
#include "runtime/Component.hpp"
#include "runtime/Random.hpp"

namespace rt {
class AudioSource;
}

class AudioAssistant : public rt::Component {
public:
    // The live instance; none before the first one is enabled or after it is destroyed.
    static AudioAssistant* instance();

    // Designer-set: the runtime's music and effect sources unless set before the first enable.
    rt::AudioSource* music = nullptr;
    rt::AudioSource* sfx = nullptr;
    SoundConfig* soundCfg = nullptr;
    MusicScene scene;
    std::string currentTrack;

    // Length of the mixing window in mixing-clock units, and the fixed step the mixing clock and
    // the fade clock advance per frame.
    static constexpr float mixBufferClearDelay = 0.05f;
    static constexpr float timeUnScaleDentaTime = 0.02f;
    // Effects already played in the current mixing window.
    static const std::vector<TYPE_SOUND>& mixBuffer() { return state().mixBuffer; }

    // VolumeBGM while the saved sound switch is on, else 0.
    float musicVolume() const;

    // Plays an effect once, at a pitch within its listed variation; a repeat within the mixing
    // window, NONE and a missing clip play nothing.
    static void Shot(TYPE_SOUND typeSound);
    // Applies the sound switch to both sources.
    void UpdateSoundSetting();
    // Changes the music to a track of that name (one picked at random when several share it).
    static void PlayMusic(const std::string& trackName, float delay = 0.3f, float delayStartFadeOut = 0.0f);
    static void PlayRandomMusic();
    rt::Sequence CrossFade(rt::AudioClip to, float delay = 0.3f, float delayStartFadeOut = 0.0f);
    void FadeOutMusic();
    void FadeInMusic();
    void Pause();
    void PlayAgain();

protected:
    void onEnable() override;
    void onDestroy() override;

private:
    static constexpr uint64_t kPitchSeed = 0x5eed;
    struct State {
        rt::Ref<AudioAssistant> instance;
        std::vector<TYPE_SOUND> mixBuffer;
        // Pitches come from a generator of their own, so sounds never change the match's draws.
        rt::Random pitchRandom{kPitchSeed};
        State() { mixBuffer.reserve(32); }
    };
    static State& state();
    rt::Sequence MixBufferClear();
};
