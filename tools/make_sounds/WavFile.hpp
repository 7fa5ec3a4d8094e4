#pragma once
// Writes mono 16-bit PCM WAV files.
#include <filesystem>
#include <vector>

// Samples in [-1, 1] (clamped), rounded to 16 bits. Returns false when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, int sampleRate, const std::vector<float>& samples);
