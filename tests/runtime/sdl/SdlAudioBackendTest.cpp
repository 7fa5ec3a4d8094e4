#include "runtime/sdl/SdlAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.hpp"
#include "runtime/Log.hpp"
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
    audio.playEffect(Clip("button"));  // before the device is open: dropped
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
    audio.playEffect(Clip("button"));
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
    audio.playEffect(Clip("button"));
    audio.setVolume(rt::AudioChannel::Effects, 0.3f);
    audio.start();  // tried once; no second warning
    EXPECT_EQ(warnings.size(), 1u);
}

// The disk driver writes the mix to a file (signed 16-bit stereo at the rate asked for),
// quickly when told not to wait between buffers.
class DiskMix {
public:
    explicit DiskMix(const std::string& stem)
        : dir_(MakeTempFolder(stem)),
          driver_("SDL_AUDIODRIVER", "disk"),
          file_("SDL_DISKAUDIOFILE", (dir_ / "mix.raw").string()),
          delay_("SDL_DISKAUDIODELAY", "1") {}
    ~DiskMix() { fs::remove_all(dir_); }

    // Waits (bounded) until the file holds `frames` frames of mix, as the device writes it.
    bool WaitForFrames(size_t frames) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            std::error_code error;
            if (fs::file_size(dir_ / "mix.raw", error) >= frames * 4) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // The left channel, after checking that the right one is the same (the clips are mono).
    std::vector<int16_t> Left() const {
        std::ifstream in(dir_ / "mix.raw", std::ios::binary);
        std::vector<int16_t> left;
        int16_t frame[2];
        while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
            EXPECT_EQ(frame[0], frame[1]);
            if (frame[0] != frame[1]) break;
            left.push_back(frame[0]);
        }
        return left;
    }

private:
    fs::path dir_;
    ScopedEnv driver_, file_, delay_;
};

size_t FirstSound(const std::vector<int16_t>& samples) {
    size_t i = 0;
    while (i < samples.size() && samples[i] == 0) ++i;
    return i;
}

// What the game asks to play is what the device is given (up to the mixer's rounding).
TEST(SdlAudioBackendTest, AnEffectIsHeardAsItsFileAtFullVolume) {
    const WavSamples wav = WavSamples::Read(Clip("victory").file);
    ASSERT_FALSE(wav.samples.empty());
    std::vector<int16_t> heard;
    {
        DiskMix mix("disk_effect");
        rt::Log log;
        rt::sdl::SdlAudioBackend audio(log, rt::sdl::SdlAudioBackend::Start::Now);
        if (!audio.deviceOpen()) GTEST_SKIP() << "this SDL has no disk audio driver";
        audio.preload(Clip("victory"));
        audio.setVolume(rt::AudioChannel::Effects, 1.0f);
        audio.playEffect(Clip("victory"));
        ASSERT_TRUE(mix.WaitForFrames(wav.samples.size() + 44100));
        heard = mix.Left();
    }
    const size_t start = FirstSound(heard);
    ASSERT_LT(start + wav.samples.size(), heard.size());
    int worst = 0;
    // The clip starts on its first non-zero sample; compare from there.
    const size_t lead = FirstSound(wav.samples);
    for (size_t i = lead; i < wav.samples.size(); ++i)
        worst = std::max(worst, std::abs(heard[start + i - lead] - wav.samples[i]));
    EXPECT_LE(worst, 1);
}

TEST(SdlAudioBackendTest, AMusicLoopRepeatsSampleForSample) {
    const WavSamples wav = WavSamples::Read(Clip("music_match").file);
    const size_t period = wav.samples.size();
    ASSERT_GT(period, 0u);
    std::vector<int16_t> heard;
    {
        DiskMix mix("disk_music");
        rt::Log log;
        rt::sdl::SdlAudioBackend audio(log, rt::sdl::SdlAudioBackend::Start::Now);
        if (!audio.deviceOpen()) GTEST_SKIP() << "this SDL has no disk audio driver";
        audio.setVolume(rt::AudioChannel::Music, 1.0f);
        audio.playMusic(Clip("music_match"), true);
        ASSERT_TRUE(mix.WaitForFrames(2 * period + 44100));
        heard = mix.Left();
    }
    const size_t start = FirstSound(heard);
    ASSERT_LT(start + 2 * period, heard.size());
    size_t differing = 0;
    for (size_t i = 0; i < period; ++i) differing += heard[start + i] != heard[start + period + i];
    EXPECT_EQ(differing, 0u);
}

}  // namespace
