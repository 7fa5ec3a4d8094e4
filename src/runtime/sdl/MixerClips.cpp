/*
 * Prepares clips in two independent steps: one loads a WAV and has SDL convert format, channels
 * and rate together, the other re-reads float frames at a new speed with its own interpolation.
 * Both return a new vector and keep no state between calls.
 */
#include "runtime/sdl/MixerClips.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace rt::sdl {

namespace {
// Frames of wrap-around on each side of a clip being resampled: more than the resampler's reach.
constexpr std::size_t kWrapFrames = 256;
}  // namespace

std::vector<float> ReadClipForMixer(const std::filesystem::path& file, int frequency, int channels, std::string& error) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &data, &length)) {
        error = SDL_GetError();
        return {};
    }
    const std::size_t inFrameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8u * wav.channels;
    const std::size_t frames = length / inFrameBytes;
    const bool resample = wav.freq != frequency && frames > 0;
    // Capped at the clip's length, as each edge is copied from it once: 100 frames get 100 a side.
    const std::size_t wrap = resample ? std::min(kWrapFrames, frames) : 0;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                          frequency) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return {};
    }
    const std::size_t inBytes = (frames + 2 * wrap) * inFrameBytes;
    // SDL converts in place, so the buffer needs len_mult times the input's size.
    std::vector<uint8_t> work(inBytes * static_cast<std::size_t>(cvt.len_mult));
    const std::size_t body = frames * inFrameBytes, edge = wrap * inFrameBytes;
    // The tail goes in front and the head behind, so the resampler meets the loop's neighbours at
    // both ends.
    std::memcpy(work.data(), data + body - edge, edge);
    std::memcpy(work.data() + edge, data, body);
    std::memcpy(work.data() + edge + body, data, edge);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return {};
    }
    const std::size_t outBytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : inBytes;
    const std::size_t width = static_cast<std::size_t>(channels);
    const std::size_t outFrameBytes = sizeof(float) * width;
    const double ratio = static_cast<double>(frequency) / wav.freq;
    // Cuts the converted wrap off again: 1000 frames going from 22050 to 44100 Hz with 256 wrapped
    // skip 512 and keep 2000.
    const std::size_t skip = static_cast<std::size_t>(std::llround(static_cast<double>(wrap) * ratio));
    const std::size_t keep = std::min(static_cast<std::size_t>(std::llround(static_cast<double>(frames) * ratio)),
                                      outBytes / outFrameBytes - skip);
    std::vector<float> out(keep * width);
    std::memcpy(out.data(), work.data() + skip * outFrameBytes, keep * outFrameBytes);
    return out;
}

std::vector<float> Resampled(const float* frames, std::size_t count, int channels, double rate) {
    const std::size_t width = static_cast<std::size_t>(channels);
    auto at = [&](long frame, std::size_t c) {
        // Neighbours outside the clip count as silence.
        return frame < 0 || frame >= static_cast<long>(count) ? 0.0 : static_cast<double>(frames[frame * width + c]);
    };
    const std::size_t outFrames = static_cast<std::size_t>(static_cast<double>(count) / rate);
    std::vector<float> out(outFrames * width);
    for (std::size_t f = 0; f < outFrames; ++f) {
        // Computed afresh from f, so rounding does not build up: at rate 1.5, output frame 3 reads
        // position 4.5, between frames 4 and 5.
        const double position = static_cast<double>(f) * rate;
        const long i = static_cast<long>(position);
        const double t = position - static_cast<double>(i);
        for (std::size_t c = 0; c < width; ++c) {
            const double p0 = at(i - 1, c), p1 = at(i, c), p2 = at(i + 1, c), p3 = at(i + 2, c);
            // Catmull-Rom cubic, giving p1 at t = 0 and p2 towards t = 1; halfway the weights are
            // -1/16, 9/16, 9/16 and -1/16.
            const double value =
                p1 + 0.5 * t * (p2 - p0 + t * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + t * (3.0 * (p1 - p2) + p3 - p0)));
            out[f * width + c] = static_cast<float>(value);
        }
    }
    return out;
}

}  // namespace rt::sdl
