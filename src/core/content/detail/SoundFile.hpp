#pragma once
// Sound files named by designer data (sounds/<name>.wav) are checked when the data is read: a
// regular file holding uncompressed PCM WAV of a sane format with sound in it. A missing or
// broken file stops the start instead of playing nothing later.
#include <cstddef>
#include <filesystem>
#include <string>

namespace content_detail {

inline constexpr std::size_t kLargestSoundFile = 64 * 1024 * 1024;

// What is wrong with the sound file, or "" when it is usable.
std::string SoundProblem(const std::filesystem::path& file);

}  // namespace content_detail
