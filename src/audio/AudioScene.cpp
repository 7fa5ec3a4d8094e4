/*
 * Hands the loaded audio data to the parts of the running game that use it and starts the first
 * track. The sound record goes to the configuration manager before anything else, because
 * preloading and the assistant read it there.
 */
#include "audio/AudioScene.hpp"

#include "audio/AudioAssistant.hpp"
#include "core/ConfigManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "util/Utils.hpp"

void BuildAudio(rt::Runtime& runtime, AudioData data) {
    SoundConfig& sound = ConfigManager::Instance()->Audio;
    // `data.sound` is moved from here, so the code below uses `sound`; `data.music` and
    // `data.rumbles` stay usable.
    sound = std::move(data.sound);
    for (std::size_t kind = 0; kind < data.rumbles.size(); ++kind)
        runtime.haptics().setRumble(static_cast<rt::HapticStyle>(kind), data.rumbles[kind]);
    for (const Sfx& sfx : sound.ListSfx) runtime.audio().preload(sfx.m_audioClip);
    for (const Bgm& bgm : sound.ListBgm) runtime.audio().preload(bgm.track);

    rt::GameObject& object = runtime.createObject("AudioAssistant");
    object.markPersistent();
    AudioAssistant& assistant = object.addComponent<AudioAssistant>();
    assistant.scene = data.music;
    assistant.UpdateSoundSetting();

    rt::AudioSource& music = runtime.audio().music();
    music.loop = data.music.loop;
    std::vector<rt::AudioClip> tracks;
    for (const Bgm& bgm : sound.ListBgm)
        if (bgm.name == data.music.startTrack) tracks.push_back(bgm.track);
    // With no start track the source stays without a clip, and the game begins in silence.
    if (tracks.empty()) return;
    assistant.currentTrack = data.music.startTrack;
    music.setClip(Utils::PickRandom(tracks));
    music.play();
}
