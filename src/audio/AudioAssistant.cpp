/*
 * Plays effects and music through one live instance, which the static calls look up before they
 * touch a source. A music change runs as a coroutine that moves the volume one step per frame.
 * Effects pass through a window of recently played kinds, which a second coroutine, started on
 * enable, keeps emptying. The instance, the window and the pitch generator are shared state held
 * by the runtime, and volumes come from the saved sound switch and the sound record.
 */
#include "audio/AudioAssistant.hpp"

#include <algorithm>
#include <typeindex>

#include "core/ConfigManager.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "util/Utils.hpp"

AudioAssistant::State& AudioAssistant::state() {
    return rt::Runtime::current().typeStates().get<State>(typeid(AudioAssistant));
}

AudioAssistant* AudioAssistant::instance() { return state().instance.get(); }

void AudioAssistant::onEnable() {
    State& s = state();
    if (!s.instance)
        s.instance = this;
    else if (s.instance.get() != this)
        runtime().destroy(gameObject());
    // Sources that were set beforehand are kept; only missing ones are taken from the runtime.
    if (!music) music = &runtime().audio().music();
    if (!sfx) sfx = &runtime().audio().effects();
    // Points at the configuration manager's own record, so values changed there later are seen
    // here.
    if (ConfigManager* config = ConfigManager::Instance()) soundCfg = &config->Audio;
    startSequence(MixBufferClear());
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnUpdateSetting.Subscribe(this, &AudioAssistant::UpdateSoundSetting);
}

void AudioAssistant::onDestroy() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnUpdateSetting.Unsubscribe(this, &AudioAssistant::UpdateSoundSetting);
    State& s = state();
    // A surplus instance being destroyed must not clear the reference to the live one.
    if (s.instance.get() == this) s.instance = nullptr;
}

float AudioAssistant::musicVolume() const {
    const GameManager* gm = GameManager::Instance();
    // Without a game manager there is no saved switch to ask, and sound counts as on.
    const bool soundOn = !gm || gm->Data.Setting.Sound != 0;
    return soundOn && soundCfg ? soundCfg->VolumeBGM : 0.0f;
}

void AudioAssistant::UpdateSoundSetting() {
    const GameManager* gm = GameManager::Instance();
    const bool soundOff = gm && gm->Data.Setting.Sound == 0;
    const float effects = soundOff || !soundCfg ? 0.0f : soundCfg->VolumeSFX;
    const float tracks = soundOff || !soundCfg ? 0.0f : soundCfg->VolumeBGM;
    if (sfx) sfx->setVolume(effects);
    if (music) music->setVolume(tracks);
}

void AudioAssistant::Shot(TYPE_SOUND typeSound) {
    if (typeSound == TYPE_SOUND::NONE) return;
    std::vector<TYPE_SOUND>& buffer = state().mixBuffer;
    // The window is shared by all callers, so two objects asking for the same effect in one frame
    // are heard once.
    if (std::find(buffer.begin(), buffer.end(), typeSound) != buffer.end()) return;
    buffer.push_back(typeSound);
    AudioAssistant* self = instance();
    if (!self || !self->sfx || !self->soundCfg) return;
    const rt::AudioClip* clip = self->soundCfg->GetAudio(typeSound);
    if (!clip) return;
    const float variation = self->soundCfg->GetPitchVariation(typeSound);
    // A variation of 0.1 gives a pitch between 0.9 and 1.1; with 0 nothing is drawn from the
    // generator.
    const float pitch = variation > 0.0f ? state().pitchRandom.rangeFloat(1.0f - variation, 1.0f + variation) : 1.0f;
    self->sfx->playOneShot(*clip, pitch);
}

rt::Sequence AudioAssistant::MixBufferClear() {
    float clock = 0.0f;
    for (;;) {
        // The clock reads 0, 0.02, 0.04 and then 0.06, which passes 0.05, so the window is emptied
        // on every third frame whatever the frame rate.
        if (clock >= mixBufferClearDelay) {
            state().mixBuffer.clear();
            clock = 0.0f;
        }
        clock += timeUnScaleDentaTime;
        co_await rt::nextFrame();
    }
}

void AudioAssistant::PlayMusic(const std::string& trackName, float delay, float delayStartFadeOut) {
    if (trackName.empty()) return;
    AudioAssistant* self = instance();
    if (!self || !self->soundCfg) return;
    self->currentTrack = trackName;
    std::vector<rt::AudioClip> tracks;
    for (const Bgm& bgm : self->soundCfg->ListBgm)
        if (bgm.name == trackName) tracks.push_back(bgm.track);
    if (tracks.empty()) return;
    const rt::AudioClip& target = Utils::PickRandom(tracks);
    // CrossFade takes the clip by value, since it runs on for many frames after `tracks` is gone.
    self->startSequence(self->CrossFade(target, delay, delayStartFadeOut));
}

void AudioAssistant::PlayRandomMusic() {
    AudioAssistant* self = instance();
    if (!self || !self->soundCfg || self->soundCfg->ListBgm.empty()) return;
    // Picks an entry but passes on its name, so PlayMusic picks again among the tracks sharing
    // that name.
    PlayMusic(Utils::PickRandom(self->soundCfg->ListBgm).name);
}

// The fade clock counts in fixed steps per frame, and the volume is the clock times the music
// volume, so with the default delay the fade-out starts at 0.3 of the music volume.
rt::Sequence AudioAssistant::CrossFade(rt::AudioClip to, float delay, float delayStartFadeOut) {
    if (!music) co_return;
    float clock = delay;
    // A source without a clip has nothing to fade out, so the new track begins at once.
    if (!music->clip().empty()) {
        while (clock > 0.0f) {
            music->setVolume(clock * musicVolume());
            clock -= timeUnScaleDentaTime;
            co_await rt::nextFrame();
        }
    }
    music->setClip(to);
    if (to.empty()) {
        music->stop();
        co_return;
    }
    // Despite its name, this wait lies between the end of the fade-out and the start of the new
    // track.
    if (delayStartFadeOut > 0.0f) co_await rt::seconds(delayStartFadeOut);
    clock = 0.0f;
    if (!music->isPlaying()) music->play();
    while (clock < delay) {
        music->setVolume(clock * musicVolume());
        clock += timeUnScaleDentaTime;
        co_await rt::nextFrame();
    }
    // The loop ends near `delay` times the music volume, about 0.3 of it by default, so this last
    // step brings the full volume.
    music->setVolume(musicVolume());
}

void AudioAssistant::FadeOutMusic() {
    if (music) music->setVolume(0.1f);
}

void AudioAssistant::FadeInMusic() {
    if (music) music->setVolume(musicVolume());
}

void AudioAssistant::Pause() {
    if (music) music->pause();
}

void AudioAssistant::PlayAgain() {
    if (music) music->unPause();
}
