// The committed sound files: what the generator writes, never clipping, effects with a bright
// edge, loops that join and last long enough not to be heard going round, music quieter than the
// effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "TempFolder.hpp"
#include "audio/AudioData.hpp"
#include "tools/SoundMeasures.hpp"
#include "tools/WavSamples.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kMaxPeakDb = -1.0;
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;  // the mixer's rate halved: loaded without a fractional resampling

fs::path SoundsDir() { return fs::path(GAME_SOURCE_DIR) / "data" / "sounds"; }

std::map<std::string, WavSamples> ReadAll(const fs::path& dir) {
    std::map<std::string, WavSamples> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".wav") out[entry.path().stem().string()] = WavSamples::Read(entry.path());
    return out;
}

std::string Output(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

double RmsDb(const std::vector<int16_t>& samples) {
    double sum = 0.0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    return 10.0 * std::log10(sum / static_cast<double>(samples.size()) / (32768.0 * 32768.0));
}

TEST(SoundFilesTest, TheGeneratorWritesTheCommittedFiles) {
    const fs::path dir = MakeTempFolder("sounds");
    ASSERT_EQ(std::system((std::string(SOUND_GENERATOR) + " " + dir.string() + " > /dev/null").c_str()), 0);
    const auto generated = ReadAll(dir);
    const auto committed = ReadAll(SoundsDir());
    ASSERT_EQ(generated.size(), committed.size());
    for (const auto& [name, wav] : committed) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(generated.count(name));
        const WavSamples& fresh = generated.at(name);
        EXPECT_EQ(fresh.sampleRate, wav.sampleRate);
        ASSERT_EQ(fresh.samples.size(), wav.samples.size());
        int worst = 0;  // floating point may round one sample a step the other way elsewhere
        for (size_t i = 0; i < wav.samples.size(); ++i) worst = std::max(worst, std::abs(fresh.samples[i] - wav.samples[i]));
        EXPECT_LE(worst, 1);
    }
    fs::remove_all(dir);
}

TEST(SoundFilesTest, NothingClips) {
    if (Output("command -v sox").empty()) GTEST_SKIP() << "sox is not installed";
    const auto files = ReadAll(SoundsDir());
    ASSERT_FALSE(files.empty());
    for (const auto& [name, wav] : files) {
        SCOPED_TRACE(name);
        const std::string stats = Output("sox '" + (SoundsDir() / (name + ".wav")).string() + "' -n stats 2>&1");
        const size_t at = stats.find("Pk lev dB");
        ASSERT_NE(at, std::string::npos) << stats;
        const double peakDb = std::strtod(stats.c_str() + at + std::string("Pk lev dB").size(), nullptr);
        EXPECT_LE(peakDb, kMaxPeakDb);
    }
}

TEST(SoundFilesTest, EffectsStartAndEndInSilenceAndLoopsJoinWithoutAJump) {
    const AudioData data = AudioData::Load(fs::path(GAME_SOURCE_DIR) / "data");
    for (const Sfx& sfx : data.sound.ListSfx) {
        SCOPED_TRACE(sfx.m_audioClip.name);
        const WavSamples wav = WavSamples::Read(sfx.m_audioClip.file);
        ASSERT_FALSE(wav.samples.empty());
        EXPECT_EQ(wav.samples.front(), 0);
        EXPECT_EQ(wav.samples.back(), 0);
    }
    for (const Bgm& bgm : data.sound.ListBgm) {
        SCOPED_TRACE(bgm.track.name);
        const WavSamples wav = WavSamples::Read(bgm.track.file);
        ASSERT_GT(wav.samples.size(), 1u);
        int largestStep = 0;
        for (size_t i = 1; i < wav.samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
        // Going round from the last sample to the first is a step like any other.
        EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), largestStep);
        EXPECT_EQ(wav.sampleRate, kMusicRate);
    }
}

// Not a pure tone: some of every effect's energy lies above 2 kHz (its strike and shimmer), and
// none is a burst of noise without a body either.
TEST(SoundFilesTest, EveryEffectHasABrightEdgeOverABody) {
    const AudioData data = AudioData::Load(fs::path(GAME_SOURCE_DIR) / "data");
    for (const Sfx& sfx : data.sound.ListSfx) {
        SCOPED_TRACE(sfx.m_audioClip.name);
        const WavSamples wav = WavSamples::Read(sfx.m_audioClip.file);
        EXPECT_EQ(wav.sampleRate, kEffectRate);
        const double bright = sound_measures::EnergyShareAbove(wav.samples, wav.sampleRate, 2000.0);
        EXPECT_GE(bright, 0.01);
        EXPECT_LE(bright, 0.5);
    }
}

// A match or a stay in the menu hears the music for well over half a minute: nothing in a track
// comes round again within 30 s, and each lasts at least a minute.
TEST(SoundFilesTest, MusicLastsAMinuteAndRepeatsNothingWithinHalfOfIt) {
    constexpr double kMinSeconds = 60.0, kNoRepeatSeconds = 30.0, kSpanSeconds = 2.0, kToleranceDb = 1.0;
    const AudioData data = AudioData::Load(fs::path(GAME_SOURCE_DIR) / "data");
    for (const Bgm& bgm : data.sound.ListBgm) {
        SCOPED_TRACE(bgm.track.name);
        const WavSamples wav = WavSamples::Read(bgm.track.file);
        ASSERT_GT(wav.sampleRate, 0);
        EXPECT_GE(static_cast<double>(wav.samples.size()) / wav.sampleRate, kMinSeconds);
        const auto print = sound_measures::FingerprintOfLoop(wav.samples, wav.sampleRate);
        EXPECT_EQ(sound_measures::ShortestRepeatSeconds(print, 0.5, kNoRepeatSeconds, kSpanSeconds, kToleranceDb), 0.0);

        // The measure does find a repeat: the track's first 7.3 s played round and round.
        const std::vector<int16_t> phrase(wav.samples.begin(), wav.samples.begin() + static_cast<long>(7.3 * wav.sampleRate));
        std::vector<int16_t> repeated;
        for (int round = 0; round < 4; ++round) repeated.insert(repeated.end(), phrase.begin(), phrase.end());
        const double found = sound_measures::ShortestRepeatSeconds(sound_measures::FingerprintOfLoop(repeated, wav.sampleRate),
                                                                   0.5, kNoRepeatSeconds, kSpanSeconds, kToleranceDb);
        EXPECT_NEAR(found, 7.3, 0.05);
    }
}

TEST(SoundFilesTest, MusicPlaysUnderEveryEffect) {
    const AudioData data = AudioData::Load(fs::path(GAME_SOURCE_DIR) / "data");
    double loudestMusic = -1e9, quietestEffect = 1e9;
    for (const Bgm& bgm : data.sound.ListBgm)
        loudestMusic = std::max(loudestMusic, RmsDb(WavSamples::Read(bgm.track.file).samples));
    for (const Sfx& sfx : data.sound.ListSfx)
        quietestEffect = std::min(quietestEffect, RmsDb(WavSamples::Read(sfx.m_audioClip.file).samples));
    loudestMusic += 20.0 * std::log10(data.sound.VolumeBGM);
    quietestEffect += 20.0 * std::log10(data.sound.VolumeSFX);
    EXPECT_LT(loudestMusic, quietestEffect);
}

}  // namespace
