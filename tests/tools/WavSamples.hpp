/*
 * Turns a WAV file into its sample rate and samples by walking the file's chunks, so extra chunks
 * before the sound data do no harm. The format chunk has to come before the data chunk, since it
 * decides whether the data is taken.
 */
#pragma once
// Reads the game's sound files (mono 16-bit PCM WAV) for the tests.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct WavSamples {
    int sampleRate = 0;
    std::vector<int16_t> samples;

    // Empty samples when the file is not a mono 16-bit PCM WAV file.
    static WavSamples Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        WavSamples wav;
        if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
        size_t at = 12;
        bool mono16 = false;
        while (at + 8 <= bytes.size()) {
            const std::string id = bytes.substr(at, 4);
            const uint32_t size = Read32(bytes, at + 4);
            const size_t body = at + 8;
            // A chunk that claims more bytes than the file holds ends the walk.
            if (body + size > bytes.size()) break;
            if (id == "fmt ") {
                mono16 = Read16(bytes, body) == 1 && Read16(bytes, body + 2) == 1 && Read16(bytes, body + 14) == 16;
                wav.sampleRate = static_cast<int>(Read32(bytes, body + 4));
            } else if (id == "data" && mono16) {
                // Two bytes make a sample; an odd last byte is dropped.
                wav.samples.resize(size / 2);
                std::memcpy(wav.samples.data(), bytes.data() + body, wav.samples.size() * 2);
            }
            // Chunks are padded to an even length: one of 5 bytes moves the position on by 6.
            at = body + size + (size & 1);
        }
        return wav;
    }

private:
    static uint16_t Read16(const std::string& b, size_t at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
    }
    static uint32_t Read32(const std::string& b, size_t at) { return Read16(b, at) | static_cast<uint32_t>(Read16(b, at + 2)) << 16; }
};
