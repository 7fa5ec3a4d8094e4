#pragma once
// The designer's sound data (data/audio.json): the sound record, the music's scene settings and
// the controller rumble felt for each haptic kind. Clips are WAV files under data/sounds/.
#include <array>
#include <filesystem>

#include "audio/MusicScene.hpp"
#include "core/content/SoundConfig.hpp"
#include "runtime/Haptics.hpp"

struct AudioData {
    SoundConfig sound;
    MusicScene music;
    // Indexed by HapticKind value.
    std::array<rt::Rumble, static_cast<std::size_t>(rt::HapticStyle::Count)> rumbles{};

    // Throws ContentError naming the file, the field and the problem (also for a clip whose
    // sound file is missing).
    static AudioData Load(const std::filesystem::path& contentDir);
};
