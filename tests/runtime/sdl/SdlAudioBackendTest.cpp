#include "runtime/sdl/SdlAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.hpp"
#include "runtime/Log.hpp"
#include "tools/SoundMeasures.hpp"
#include "tools/WavSamples.hpp"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

rt::AudioClip Clip(const std::string& name) {
    return {name, fs::path(GAME_SOURCE_DIR) / "data" / "sounds" / (name + ".wav")};
}

SDL_Event Event(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// The silent device tests run on (set only when the environment does not choose one).
void UseSilentDeviceUnlessSet() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

TEST(SdlAudioBackendTest, ALazyStartWaitsForInputThenPlaysWhatTheGameAskedFor) {
    UseSilentDeviceUnlessSet();
    rt::Log log;
    rt::sdl::SdlAudioBackend audio(log, rt::sdl::SdlAudioBackend::Start::OnFirstInput);
    audio.preload(Clip("button"));
    audio.setVolume(rt::AudioChannel::Music, 0.5f);
    audio.playMusic(Clip("music_menu"), true);
    audio.playEffect(Clip("button"), 1.0f);  // before the device is open: dropped
    audio.handle(Event(SDL_MOUSEMOTION));
    EXPECT_FALSE(audio.deviceOpen());

    audio.handle(Event(SDL_KEYDOWN));
    if (!audio.deviceOpen()) GTEST_SKIP() << "no audio device here, not even a silent one";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(Mix_Playing(0), 1);  // the music channel
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.playEffect(Clip("button"), 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.setMusicPaused(true);
    EXPECT_EQ(Mix_Paused(0), 1);
    audio.stopMusic();
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST(SdlAudioBackendTest, WithoutADeviceTheGameRunsSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    rt::Log log;
    std::vector<std::string> warnings;
    log.setSink([&](rt::LogLevel level, std::string_view message) {
        if (level == rt::LogLevel::Warning) warnings.emplace_back(message);
    });
    rt::sdl::SdlAudioBackend audio(log, rt::sdl::SdlAudioBackend::Start::Now);
    EXPECT_FALSE(audio.deviceOpen());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("audio: no sound device (", 0), 0u) << warnings[0];
    audio.playMusic(Clip("music_menu"), true);
    audio.playEffect(Clip("button"), 1.0f);
    audio.setVolume(rt::AudioChannel::Effects, 0.3f);
    audio.start();  // tried once; no second warning
    EXPECT_EQ(warnings.size(), 1u);
}

// A heard sample on the files' 16-bit scale.
int Pcm16(float sample) { return static_cast<int>(std::lround(sample * 32768.0f)); }

size_t FirstSound(const std::vector<float>& samples) {
    size_t i = 0;
    while (i < samples.size() && Pcm16(samples[i]) == 0) ++i;
    return i;
}

// The disk driver writes the mix to a file in the format the device was opened with (the mixer
// says which), quickly when told to wait little or nothing between buffers (nothing: as fast as
// it can, for long listens).
class DiskMix {
public:
    explicit DiskMix(const std::string& stem, const char* delayMilliseconds = "1")
        : dir_(MakeTempFolder(stem)),
          driver_("SDL_AUDIODRIVER", "disk"),
          file_("SDL_DISKAUDIOFILE", (dir_ / "mix.raw").string()),
          delay_("SDL_DISKAUDIODELAY", delayMilliseconds) {}
    ~DiskMix() { fs::remove_all(dir_); }

    // Waits (bounded) until the file holds `frames` frames of mix, as the device writes it.
    bool WaitForFrames(size_t frames) const {
        const size_t frameBytes = FrameBytes(Query());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            std::error_code error;
            if (fs::file_size(dir_ / "mix.raw", error) >= frames * frameBytes) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // What was heard from the first sound on, at least `frames` of it (fewer when the device
    // stops writing): the device writes silence while a clip is still being loaded.
    std::vector<float> HeardFromFirstSound(size_t frames) const {
        size_t wanted = frames;
        for (int attempt = 0; attempt < 20 && WaitForFrames(wanted); ++attempt) {
            std::vector<float> left = Left(wanted);
            const size_t start = FirstSound(left);
            if (left.size() - start >= frames) return std::vector<float>(left.begin() + static_cast<long>(start), left.end());
            wanted = start + frames;
        }
        return {};
    }
    // The first `frames` frames of the left channel (fewer when the file holds fewer) as fractions
    // of full scale, after checking that the right one is the same (the clips are mono). Read
    // while the device is open: what the file holds when asked, not what the device goes on
    // writing meanwhile; a device writing without a pause grows the file much faster than
    // the whole of it could be read.
    std::vector<float> Left(size_t frames) const {
        const MixFormat mix = Query();
        std::error_code error;
        const auto size = fs::file_size(dir_ / "mix.raw", error);
        std::string bytes(error ? 0 : std::min(static_cast<size_t>(size), frames * FrameBytes(mix)), '\0');
        std::ifstream in(dir_ / "mix.raw", std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const size_t sampleBytes = SDL_AUDIO_BITSIZE(mix.format) / 8u, frameBytes = FrameBytes(mix);
        std::vector<float> left;
        for (size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes) {
            const float l = Sample(bytes.data() + at, mix.format), r = Sample(bytes.data() + at + sampleBytes, mix.format);
            EXPECT_EQ(l, r);
            if (l != r) break;
            left.push_back(l);
        }
        return left;
    }

private:
    struct MixFormat {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
    };
    static MixFormat Query() {
        MixFormat mix;
        EXPECT_EQ(Mix_QuerySpec(&mix.frequency, &mix.format, &mix.channels), 1);
        EXPECT_EQ(mix.channels, 2);
        EXPECT_TRUE(mix.format == AUDIO_F32SYS || mix.format == AUDIO_S16SYS) << mix.format;
        return mix;
    }
    static size_t FrameBytes(const MixFormat& mix) {
        return SDL_AUDIO_BITSIZE(mix.format) / 8u * static_cast<size_t>(mix.channels);
    }
    static float Sample(const char* at, Uint16 format) {
        if (format == AUDIO_F32SYS) {
            float value;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        int16_t value;
        std::memcpy(&value, at, sizeof value);
        return static_cast<float>(value) / 32768.0f;
    }

    fs::path dir_;
    ScopedEnv driver_, file_, delay_;
};

size_t FirstSound(const std::vector<int16_t>& samples) {
    size_t i = 0;
    while (i < samples.size() && samples[i] == 0) ++i;
    return i;
}

size_t LastSound(const std::vector<float>& samples) {
    size_t i = samples.size();
    while (i > 0 && Pcm16(samples[i - 1]) == 0) --i;
    return i;
}

// What the game asks to play is what the device is given (up to the mixer's rounding).
TEST(SdlAudioBackendTest, AnEffectIsHeardAsItsFileAtFullVolume) {
    const WavSamples wav = WavSamples::Read(Clip("victory").file);
    ASSERT_FALSE(wav.samples.empty());
    std::vector<float> heard;
    {
        DiskMix mix("disk_effect");
        rt::Log log;
        rt::sdl::SdlAudioBackend audio(log, rt::sdl::SdlAudioBackend::Start::Now);
        if (!audio.deviceOpen()) GTEST_SKIP() << "this SDL has no disk audio driver";
        audio.preload(Clip("victory"));
        audio.setVolume(rt::AudioChannel::Effects, 1.0f);
        audio.playEffect(Clip("victory"), 1.0f);
        heard = mix.HeardFromFirstSound(wav.samples.size() + 44100);
    }
    const size_t start = FirstSound(heard);
    ASSERT_LT(start + wav.samples.size(), heard.size());
    int worst = 0;
    // The clip starts on its first non-zero sample; compare from there.
    const size_t lead = FirstSound(wav.samples);
    for (size_t i = lead; i < wav.samples.size(); ++i)
        worst = std::max(worst, std::abs(Pcm16(heard[start + i - lead]) - wav.samples[i]));
    EXPECT_LE(worst, 1);
}

TEST(SdlAudioBackendTest, AMusicLoopRepeatsSampleForSample) {
    const WavSamples wav = WavSamples::Read(Clip("music_match").file);
    ASSERT_GT(wav.sampleRate, 0);
    ASSERT_EQ(44100 % wav.sampleRate, 0);
    const size_t period = wav.samples.size() * static_cast<size_t>(44100 / wav.sampleRate);  // at the mixer's rate
    ASSERT_GT(period, 0u);
    std::vector<float> heard;
    {
        DiskMix mix("disk_music", "0");
        rt::Log log;
        rt::sdl::SdlAudioBackend audio(log, rt::sdl::SdlAudioBackend::Start::Now);
        if (!audio.deviceOpen()) GTEST_SKIP() << "this SDL has no disk audio driver";
        audio.setVolume(rt::AudioChannel::Music, 1.0f);
        audio.playMusic(Clip("music_match"), true);
        heard = mix.HeardFromFirstSound(2 * period + 100);
    }
    const size_t start = FirstSound(heard);
    ASSERT_LT(start + 2 * period, heard.size());
    size_t differing = 0;
    for (size_t i = 0; i < period; ++i) differing += heard[start + i] != heard[start + period + i];
    EXPECT_EQ(differing, 0u);
}

// Writes a mono 16-bit WAV file.
void WriteWav(const fs::path& file, int rate, const std::vector<int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
}

// A track at half the mixer's rate is brought up to it as a loop: heard going round, a tone that
// fits the loop a whole number of times stays that tone across the join, as everywhere else.
TEST(SdlAudioBackendTest, ALoopAtAnotherRateJoinsWithoutASeam) {
    constexpr int kFileRate = 22050;
    constexpr double kHz = 441.0, kAmplitude = 0.5;  // 441 cycles in a loop of one second
    constexpr double kTau = 6.283185307179586;
    const fs::path dir = MakeTempFolder("loop_rate");
    std::vector<int16_t> tone(kFileRate);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(std::lround(kAmplitude * 32767.0 * std::cos(kTau * kHz * static_cast<double>(i) / kFileRate)));
    WriteWav(dir / "tone.wav", kFileRate, tone);
    std::vector<float> heard;
    {
        DiskMix mix("disk_loop_rate", "0");
        rt::Log log;
        rt::sdl::SdlAudioBackend audio(log, rt::sdl::SdlAudioBackend::Start::Now);
        if (!audio.deviceOpen()) GTEST_SKIP() << "this SDL has no disk audio driver";
        audio.setVolume(rt::AudioChannel::Music, 1.0f);
        audio.playMusic({"tone", dir / "tone.wav"}, true);
        heard = mix.HeardFromFirstSound(2 * 44100 + 200);
    }
    fs::remove_all(dir);
    const size_t start = FirstSound(heard);
    ASSERT_LT(start + 2 * 44100 + 100, heard.size());
    double worst = 0.0, worstAtJoin = 0.0;
    for (size_t i = 0; i < 2 * 44100 + 100; ++i) {
        const double ideal = kAmplitude * std::cos(kTau * kHz * static_cast<double>(i) / 44100.0);
        const double error = std::fabs(heard[start + i] - ideal);
        worst = std::max(worst, error);
        if (i % 44100 < 50 || i % 44100 > 44100 - 50) worstAtJoin = std::max(worstAtJoin, error);
    }
    EXPECT_LT(worst, 0.002);
    EXPECT_LT(worstAtJoin, 0.002);
}

// The loudest pile-up a match makes: a shove, a drop, a whoosh and a kill at once, the effects at full
// volume, over the match music. Unlimited, the files alone add up past full scale; heard, the mix
// stays under -1 dBFS.
TEST(SdlAudioBackendTest, OverlappingEffectsNeverPassMinusOneDbfs) {
    const char* pile[] = {"shove", "tiles_drop", "whoosh", "kill"};
    constexpr size_t kSpread = 441;  // 10 ms between starts
    std::vector<double> sum;
    for (size_t n = 0; n < std::size(pile); ++n) {
        const WavSamples wav = WavSamples::Read(Clip(pile[n]).file);
        if (sum.size() < wav.samples.size() + n * kSpread) sum.resize(wav.samples.size() + n * kSpread);
        for (size_t i = 0; i < wav.samples.size(); ++i) sum[i + n * kSpread] += wav.samples[i] / 32768.0;
    }
    double unlimited = 0.0;
    for (double s : sum) unlimited = std::max(unlimited, std::fabs(s));
    EXPECT_GT(20.0 * std::log10(unlimited), 0.0);

    std::vector<float> heard;
    {
        DiskMix mix("disk_pile");
        rt::Log log;
        rt::sdl::SdlAudioBackend audio(log, rt::sdl::SdlAudioBackend::Start::Now);
        if (!audio.deviceOpen()) GTEST_SKIP() << "this SDL has no disk audio driver";
        audio.setVolume(rt::AudioChannel::Effects, 1.0f);
        audio.setVolume(rt::AudioChannel::Music, 1.0f);
        audio.preload(Clip("music_match"));
        for (const char* name : pile) audio.preload(Clip(name));
        audio.playMusic(Clip("music_match"), true);
        // Three rounds: whichever mixing buffer each call lands in, the effects overlap.
        for (int round = 0; round < 3; ++round)
            for (const char* name : pile) audio.playEffect(Clip(name), 1.0f);
        heard = mix.HeardFromFirstSound(2 * 44100);
    }
    float peak = 0.0f;
    for (float s : heard) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(20.0 * std::log10(peak), -1.0);
    EXPECT_GT(20.0 * std::log10(peak), -3.0);  // the pile did reach the limiter
}

// A pitched play is the clip resampled: higher and shorter by the pitch, and its loudness kept.
TEST(SdlAudioBackendTest, APitchedEffectIsHeardShorterByThePitch) {
    const WavSamples wav = WavSamples::Read(Clip("shove").file);
    ASSERT_FALSE(wav.samples.empty());
    size_t fileSpan = wav.samples.size();
    while (fileSpan > 0 && wav.samples[fileSpan - 1] == 0) --fileSpan;
    fileSpan -= FirstSound(wav.samples);
    const double filePeak = sound_measures::PeakDb(wav.samples);
    for (const float pitch : {0.94f, 1.06f}) {
        SCOPED_TRACE(pitch);
        std::vector<float> heard;
        {
            DiskMix mix("disk_pitch");
            rt::Log log;
            rt::sdl::SdlAudioBackend audio(log, rt::sdl::SdlAudioBackend::Start::Now);
            if (!audio.deviceOpen()) GTEST_SKIP() << "this SDL has no disk audio driver";
            audio.setVolume(rt::AudioChannel::Effects, 1.0f);
            audio.playEffect(Clip("shove"), pitch);
            heard = mix.HeardFromFirstSound(wav.samples.size() * 2);
        }
        const size_t span = LastSound(heard) - FirstSound(heard);
        EXPECT_NEAR(static_cast<double>(span), static_cast<double>(fileSpan) / pitch, 0.01 * static_cast<double>(fileSpan));
        float peak = 0.0f;
        for (float s : heard) peak = std::max(peak, std::fabs(s));
        EXPECT_NEAR(20.0 * std::log10(peak), filePeak, 0.5);
    }
}

}  // namespace
