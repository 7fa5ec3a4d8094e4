/*
 * Checks the loading of the audio data from both sides: the shipped folder must load and be
 * complete, and damaged copies of it must be refused with one exact message each. A damaged copy
 * is made by parsing the shipped audio.json, changing it in memory and writing it to a temporary
 * folder beside the copied sound files. Each case starts from the shipped data again, so its
 * message comes from its own change alone.
 */
#include "audio/AudioData.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TempFolder.hpp"
#include "audio/HapticKind.hpp"
#include "core/content/ContentError.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path ShippedData() { return fs::path(GAME_SOURCE_DIR) / "data"; }

// Parsed anew on each call, so a case can change its copy without touching the next one.
json ShippedAudio() {
    std::ifstream in(ShippedData() / "audio.json");
    return json::parse(in);
}

TEST(AudioDataTest, TheShippedDataHasEveryEffectBothTracksAndARumblePerKind) {
    const AudioData data = AudioData::Load(ShippedData());
    // GetAudio answers with the button's clip for an effect that is not listed, so the loop below
    // cannot notice a missing one; this count does.
    EXPECT_EQ(data.sound.ListSfx.size(), kTypeSoundNames.size());
    for (const auto& [name, type] : kTypeSoundNames) {
        SoundConfig config = data.sound;
        const rt::AudioClip* clip = config.GetAudio(type);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(fs::is_regular_file(clip->file)) << clip->file;
    }
    EXPECT_GE(data.sound.ListBgm.size(), 2u);
    // Stricter than the loader's own message, which only forbids music above the effects.
    EXPECT_LT(data.sound.VolumeBGM, data.sound.VolumeSFX);
    EXPECT_EQ(data.music.startTrack, "menu");
    EXPECT_EQ(data.music.matchTrack, "match");
    // The ticks climb on purpose: no play-to-play wander that could blur the climb.
    for (const TYPE_SOUND tick : {TYPE_SOUND::COUNTDOWN_3, TYPE_SOUND::COUNTDOWN_2, TYPE_SOUND::COUNTDOWN_1})
        EXPECT_EQ(data.sound.GetPitchVariation(tick), 0.0f);
    EXPECT_GT(data.sound.GetPitchVariation(TYPE_SOUND::SHOVE), 0.0f);
    for (const auto& [name, kind] : kHapticKindNames) {
        const rt::Rumble& rumble = data.rumbles[static_cast<size_t>(kind)];
        EXPECT_GT(rumble.seconds, 0.0f) << name;
        // One motor at rest is fine; both at rest would not be felt.
        EXPECT_GT(rumble.lowFrequency + rumble.highFrequency, 0.0f) << name;
    }
}

TEST(AudioDataTest, BadDataNamesTheFileTheFieldAndTheProblem) {
    struct Case {
        std::function<void(json&)> change;
        std::string expected;
    };
    // The changes go by position in the shipped file: BUTTON must stay first in ListSfx for the
    // duplicate and the removal cases, and the 0.9 in the second message is the shipped VolumeSFX.
    // Editing that file can mean editing these texts.
    const Case cases[] = {
        {[](json& j) { j["SoundConfig"]["VolumeSFX"] = 1.5; },
         "audio.json: SoundConfig.VolumeSFX: must be between 0 and 1, got 1.5"},
        {[](json& j) { j["SoundConfig"]["VolumeBGM"] = 1.0; },
         "audio.json: SoundConfig.VolumeBGM: must not be above VolumeSFX (0.9): music stays under the effects"},
        {[](json& j) { j["SoundConfig"]["ListSfx"][1]["m_typeSound"] = "BUTTON"; },
         "audio.json: SoundConfig.ListSfx[1].m_typeSound: effect BUTTON is already listed at SoundConfig.ListSfx[0]"},
        {[](json& j) { j["SoundConfig"]["ListSfx"][2]["m_typeSound"] = "BEEP"; },
         "audio.json: SoundConfig.ListSfx[2].m_typeSound: unknown effect \"BEEP\" (expected one of BUTTON, OPEN_POPUP, "
         "COUNTDOWN_3, COUNTDOWN_2, COUNTDOWN_1, TILES_DROP, SHOVE, KILL, VICTORY, DEFEAT, WHOOSH)"},
        {[](json& j) { j["SoundConfig"]["ListSfx"][6]["pitchVariation"] = 0.5; },
         "audio.json: SoundConfig.ListSfx[6].pitchVariation: must be between 0 and 0.2, got 0.5"},
        {[](json& j) { j["SoundConfig"]["ListSfx"][6]["pitchVariation"] = -0.01; },
         "audio.json: SoundConfig.ListSfx[6].pitchVariation: must be between 0 and 0.2, got -0.01"},
        {[](json& j) { j["SoundConfig"]["ListSfx"][6]["pitch"] = 1; },
         "audio.json: SoundConfig.ListSfx[6].pitch: unknown field (expected one of m_typeSound, m_audioClip, "
         "pitchVariation)"},
        {[](json& j) { j["SoundConfig"]["ListSfx"].erase(0); },
         "audio.json: SoundConfig.ListSfx: no BUTTON effect (it is also played for effects without a clip of their own)"},
        {[](json& j) { j["SoundConfig"]["ListSfx"][3]["m_audioClip"] = "missing_clip"; },
         "audio.json: SoundConfig.ListSfx[3].m_audioClip: no sound file sounds/missing_clip.wav in the data folder"},
        {[](json& j) { j["SoundConfig"]["ListBgm"][0]["track"] = "Loud Track"; },
         "audio.json: SoundConfig.ListBgm[0].track: \"Loud Track\" is not a lower-case identifier (letters a-z, "
         "digits and _, starting with a letter)"},
        {[](json& j) { j["music"]["matchTrack"] = "battle"; },
         "audio.json: music.matchTrack: no track named \"battle\" in SoundConfig.ListBgm"},
        {[](json& j) { j["rumbles"].erase("Success"); }, "audio.json: rumbles.Success: missing required field"},
        {[](json& j) { j["rumbles"]["LightImpact"]["seconds"] = 5; },
         "audio.json: rumbles.LightImpact.seconds: must be between 0 and 2 seconds, got 5"},
        {[](json& j) { j["rumbles"]["Buzz"] = j["rumbles"]["Success"]; },
         "audio.json: rumbles.Buzz: unknown field (expected one of Success, LightImpact, MediumImpact, RigidImpact, "
         "SoftImpact)"},
    };
    const fs::path root = MakeTempFolder("audio_data");
    // The loader looks for the clips' files, so they must be there; no case changes them, and one
    // copy serves all.
    fs::copy(ShippedData() / "sounds", root / "sounds");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        json audio = ShippedAudio();
        c.change(audio);
        // The temporary stream closes at the end of the statement, so the text is written out
        // before Load opens the file.
        std::ofstream(root / "audio.json", std::ios::trunc) << audio.dump(2);
        // Stays empty when Load accepts the data, and the comparison then fails.
        std::string error;
        try {
            AudioData::Load(root);
        } catch (const ContentError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.expected);
    }
    // A folder without audio.json must give the same kind of error.
    fs::remove(root / "audio.json");
    EXPECT_THROW(AudioData::Load(root), ContentError);
    fs::remove_all(root);
}

}  // namespace
