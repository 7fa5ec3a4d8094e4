#pragma once
// Sound files turned into what the mixer plays: interleaved float frames, owned by the caller.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace rt::sdl {

// Reads a WAV file and converts it to float frames of `channels` at `frequency`. A file at another rate is resampled as a loop (what
// runs past its end comes in at its start), so a looping track joins as seamlessly as its file:
// one-shots start and end in silence, so for them it makes no difference. Empty, with `error`
// set, when the file cannot be read or converted.
std::vector<float> ReadClipForMixer(const std::filesystem::path& file, int frequency, int channels, std::string& error);

// Interleaved float frames played at `rate` times their speed (cubic interpolation): 1.05 is
// 5 % higher and 5 % shorter.
std::vector<float> Resampled(const float* frames, std::size_t count, int channels, double rate);

}  // namespace rt::sdl
