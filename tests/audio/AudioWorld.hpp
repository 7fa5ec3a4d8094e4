/*
 * Brings the game up in the constructor and takes it down in the destructor, so a test needs one
 * object and no set-up calls. Tests move time on with Step, change the sound setting with
 * SwitchSound and read the outcome from the recording backend.
 */
#pragma once
// A runtime whose start scene is up with the shipped content and sound data, its audio played
// by the recording backend (preferences in a fresh temporary folder).
#include "TempFolder.hpp"

#include <filesystem>
#include <memory>
#include <sstream>

#include "audio/AudioData.hpp"
#include "audio/AudioScene.hpp"
#include "boot/StartScene.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "core/content/ContentLoader.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/audio/RecordingAudioBackend.hpp"

class AudioWorld {
public:
    static std::filesystem::path ShippedData() { return std::filesystem::path(GAME_SOURCE_DIR) / "data"; }

    explicit AudioWorld(int soundSwitch = 1) : dir_(MakeTempFolder("audio_test")) {
        runtime_ = std::make_unique<rt::Runtime>(1);
        runtime_->setPreferences(rt::Preferences::Open(dir_, err_));
        runtime_->audio().setBackend(&backend_);
        BuildStartScene(*runtime_, ContentLoader::Load(ShippedData()));
        // Set before BuildAudio, so the audio is built with the requested switch already in place.
        GameManager::Instance()->Data.Setting.Sound = soundSwitch;
        data_ = AudioData::Load(ShippedData());
        BuildAudio(*runtime_, data_);
    }
    ~AudioWorld() {
        // The runtime goes first, because it was given a pointer to backend_ and preferences
        // opened in dir_.
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }
    AudioWorld(const AudioWorld&) = delete;
    AudioWorld& operator=(const AudioWorld&) = delete;

    rt::Runtime& runtime() { return *runtime_; }
    rt::RecordingAudioBackend& backend() { return backend_; }
    const AudioData& data() const { return data_; }
    void Step(float dt = 1.0f / 60.0f) { runtime_->step(dt); }
    // Stores the value before dispatching, so listeners that read the setting find the new one.
    void SwitchSound(int on) {
        GameManager::Instance()->Data.Setting.Sound = on;
        EventGlobalManager::Instance()->OnUpdateSetting.Dispatch();
    }

private:
    std::filesystem::path dir_;
    std::ostringstream err_;
    rt::RecordingAudioBackend backend_;
    std::unique_ptr<rt::Runtime> runtime_;
    AudioData data_;
};
