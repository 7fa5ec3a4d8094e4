/*
 * Reads audio.json into one record and checks each value as it is read, so that a mistake stops
 * the loading with the place and the problem named. Load opens the file and passes each section to
 * a reader of its own; these readers share the helpers for fractions, clips and track names. The
 * sound section has to be read before the music section, whose track names are looked up in it.
 * Sound files are checked here too, not when they are first played.
 */
#include "audio/AudioData.hpp"

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>

#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"
#include "core/content/detail/SoundFile.hpp"
#include "audio/HapticKind.hpp"
#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"

using content_detail::JsonNode;

namespace {

constexpr const char* kAudioFile = "audio.json";
constexpr const char* kSoundFolder = "sounds";
constexpr const char* kSoundExtension = ".wav";
// At this limit a pitch can lie between 0.8 and 1.2.
constexpr float kMaxPitchVariation = 0.2f;

float ReadFraction(const JsonNode& node) {
    const float value = node.Number();
    // Written as a negated range test so that a value that is not a number fails as well; 0 and 1
    // themselves pass.
    if (!(value >= 0.0f && value <= 1.0f)) node.Fail(fmt::format("must be between 0 and 1, got {}", value));
    return value;
}

// A clip names a file sounds/<name>.wav that must exist and hold a playable sound.
rt::AudioClip ReadClip(const JsonNode& node, const std::filesystem::path& contentDir) {
    rt::AudioClip clip;
    clip.name = node.Identifier();
    // The name "click" becomes sounds/click.wav. The relative form is kept apart for the messages,
    // which leave out where the data folder lies.
    const std::filesystem::path relative = std::filesystem::path(kSoundFolder) / (clip.name + kSoundExtension);
    clip.file = contentDir / relative;
    std::error_code error;
    // With the error code given, a path that cannot be examined counts as missing instead of
    // throwing a file system error that names no field.
    if (!std::filesystem::is_regular_file(clip.file, error))
        node.Fail(fmt::format("no sound file {} in the data folder", relative.generic_string()));
    // Looks into the file only once it is known to exist, so a missing file gets the plainer
    // message above.
    if (const std::string problem = content_detail::SoundProblem(clip.file); !problem.empty())
        node.Fail(fmt::format("sound file {}: {}", relative.generic_string(), problem));
    return clip;
}

std::vector<Sfx> ReadEffects(const JsonNode& list, const std::filesystem::path& contentDir) {
    std::vector<Sfx> effects;
    // Maps each effect to the place where it was first listed, so the message for a duplicate can
    // point at both entries.
    std::map<TYPE_SOUND, std::string> seen;
    for (const JsonNode& node : list.Elements()) {
        node.ExpectOnly({"m_typeSound", "m_audioClip", "pitchVariation"});
        Sfx sfx;
        const JsonNode type = node.At("m_typeSound");
        sfx.m_typeSound = type.OneOf("effect", kTypeSoundNames);
        if (const auto first = seen.find(sfx.m_typeSound); first != seen.end())
            type.Fail(fmt::format("effect {} is already listed at {}", type.String(), first->second));
        seen.emplace(sfx.m_typeSound, node.Path());
        sfx.m_audioClip = ReadClip(node.At("m_audioClip"), contentDir);
        // The variation is optional; without it the entry keeps the default of Sfx.
        if (auto variation = node.Find("pitchVariation")) {
            sfx.pitchVariation = variation->Number();
            if (!(sfx.pitchVariation >= 0.0f && sfx.pitchVariation <= kMaxPitchVariation))
                variation->Fail(fmt::format("must be between 0 and {}, got {}", kMaxPitchVariation, sfx.pitchVariation));
        }
        effects.push_back(std::move(sfx));
    }
    // Can only be decided after the whole list has been read; an empty list fails here too.
    if (seen.find(TYPE_SOUND::BUTTON) == seen.end())
        list.Fail("no BUTTON effect (it is also played for effects without a clip of their own)");
    return effects;
}

std::vector<Bgm> ReadTracks(const JsonNode& list, const std::filesystem::path& contentDir) {
    std::vector<Bgm> tracks;
    for (const JsonNode& node : list.Elements()) {
        node.ExpectOnly({"name", "track"});
        // A name may occur more than once, and PlayMusic then picks among the tracks that share
        // it. It may not be empty, because an empty name stands for no track in the music scene.
        tracks.push_back({node.At("name").NonEmptyString(), ReadClip(node.At("track"), contentDir)});
    }
    return tracks;
}

SoundConfig ReadSoundConfig(const JsonNode& node, const std::filesystem::path& contentDir) {
    node.ExpectOnly({"VolumeSFX", "VolumeBGM", "ListSfx", "ListBgm"});
    SoundConfig config;
    config.VolumeSFX = ReadFraction(node.At("VolumeSFX"));
    const JsonNode music = node.At("VolumeBGM");
    config.VolumeBGM = ReadFraction(music);
    // Equal volumes pass: 0.5 with 0.5 is accepted, 0.6 over 0.5 is refused. The failure is
    // reported at VolumeBGM, the value that has to come down.
    if (config.VolumeBGM > config.VolumeSFX)
        music.Fail(fmt::format("must not be above VolumeSFX ({}): music stays under the effects", config.VolumeSFX));
    config.ListSfx = ReadEffects(node.At("ListSfx"), contentDir);
    config.ListBgm = ReadTracks(node.At("ListBgm"), contentDir);
    return config;
}

// An empty name or the name of a track of ListBgm.
std::string ReadTrackName(const JsonNode& node, const std::vector<Bgm>& tracks) {
    std::string name = node.String();
    if (name.empty()) return name;
    for (const Bgm& bgm : tracks)
        if (bgm.name == name) return name;
    // Fail throws, so no return is needed after it.
    node.Fail(fmt::format("no track named \"{}\" in SoundConfig.ListBgm", name));
}

MusicScene ReadMusicScene(const JsonNode& node, const std::vector<Bgm>& tracks) {
    node.ExpectOnly({"startTrack", "matchTrack", "loop"});
    MusicScene scene;
    scene.startTrack = ReadTrackName(node.At("startTrack"), tracks);
    scene.matchTrack = ReadTrackName(node.At("matchTrack"), tracks);
    scene.loop = node.At("loop").Boolean();
    return scene;
}

rt::Rumble ReadRumble(const JsonNode& node) {
    node.ExpectOnly({"lowFrequency", "highFrequency", "seconds"});
    rt::Rumble rumble;
    rumble.lowFrequency = ReadFraction(node.At("lowFrequency"));
    rumble.highFrequency = ReadFraction(node.At("highFrequency"));
    const JsonNode seconds = node.At("seconds");
    rumble.seconds = seconds.Number();
    // Both ends are allowed, and 0 gives a kind with no lasting rumble.
    if (!(rumble.seconds >= 0.0f && rumble.seconds <= 2.0f))
        seconds.Fail(fmt::format("must be between 0 and 2 seconds, got {}", rumble.seconds));
    return rumble;
}

// One rumble per haptic kind, each listed once, none left out.
void ReadRumbles(const JsonNode& node, decltype(AudioData::rumbles)& rumbles) {
    std::vector<std::string_view> names;
    for (const auto& [name, kind] : kHapticKindNames) names.push_back(name);
    // Unknown keys are refused here, while a kind left out fails at the lookup in the loop below.
    node.ExpectOnly(names);
    for (const auto& [name, kind] : kHapticKindNames)
        rumbles[static_cast<std::size_t>(kind)] = ReadRumble(node.At(name));
}

}  // namespace

AudioData AudioData::Load(const std::filesystem::path& contentDir) {
    const nlohmann::json json = content_detail::ReadJsonFile(contentDir, kAudioFile);
    const JsonNode root(json, kAudioFile);
    root.ExpectOnly({"SoundConfig", "music", "rumbles"});
    AudioData data;
    data.sound = ReadSoundConfig(root.At("SoundConfig"), contentDir);
    // Needs the finished track list, so this line must stay below the reading of SoundConfig.
    data.music = ReadMusicScene(root.At("music"), data.sound.ListBgm);
    ReadRumbles(root.At("rumbles"), data.rumbles);
    return data;
}
