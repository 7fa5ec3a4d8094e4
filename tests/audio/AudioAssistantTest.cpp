/*
 * Checks the sound assistant by what reaches a recording backend: which clips were played, at what
 * volume and pitch, and when. Each test builds an AudioWorld of its own, asks for sounds through
 * the assistant, and lets frames pass with Step, since the mixing window and the music fade are
 * counted in frames, not in seconds. Requests that must act at once are checked without a Step in
 * between.
 */
#include "audio/AudioAssistant.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AudioWorld.hpp"
#include "runtime/GameObject.hpp"

namespace {

using What = rt::RecordingAudioBackend::What;

// --- start-up ---

TEST(AudioAssistantTest, StartsTheStartTrackLoopingAtTheSavedVolume) {
    // With the sound off the track still starts and loops, only at volume 0.
    for (const int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        AudioWorld world(sound);
        const float volume = sound ? world.data().sound.VolumeBGM : 0.0f;
        EXPECT_EQ(world.backend().musicClip(), "music_menu");
        EXPECT_TRUE(world.backend().musicLoops());
        EXPECT_FLOAT_EQ(world.backend().musicVolume(), volume);
        EXPECT_FLOAT_EQ(world.backend().effectVolume(), sound ? world.data().sound.VolumeSFX : 0.0f);
        EXPECT_EQ(AudioAssistant::instance()->currentTrack, "menu");
        // Every clip is ready before it is first played.
        EXPECT_EQ(world.backend().preloaded().size(),
                  world.data().sound.ListSfx.size() + world.data().sound.ListBgm.size());
    }
}

TEST(AudioAssistantTest, ASecondAssistantRemovesItself) {
    AudioWorld world;
    AudioAssistant* first = AudioAssistant::instance();
    rt::GameObject& extra = world.runtime().createObject("Extra");
    extra.addComponent<AudioAssistant>();
    // Gives the extra assistant a frame in which to remove itself; the first must stay the
    // instance.
    world.Step();
    EXPECT_EQ(AudioAssistant::instance(), first);
    EXPECT_EQ(world.runtime().findObjectsOfType<AudioAssistant>().size(), 1u);
}

// --- effects and the mixing window ---

TEST(AudioAssistantTest, TheSameEffectPlaysOncePerMixingWindow) {
    AudioWorld world;
    // The second request falls into the window of the first and is dropped, while another effect
    // has a window of its own.
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    AudioAssistant::Shot(TYPE_SOUND::OPEN_POPUP);
    EXPECT_EQ(world.backend().effects(), (std::vector<std::string>{"button", "open_popup"}));

    // Asked every frame, the effect plays again each time the window clears: every third frame,
    // whatever the frame time, because the mixing clock advances a fixed step per frame.
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        // Empties the recording, not the mixing window: an earlier request may still hold the
        // effect back, so the first play can fall on a later frame and only the gaps are compared.
        world.backend().clear();
        std::vector<int> playedAt;
        for (int frame = 0; frame < 12; ++frame) {
            const size_t before = world.backend().effects().size();
            AudioAssistant::Shot(TYPE_SOUND::BUTTON);
            if (world.backend().effects().size() > before) playedAt.push_back(frame);
            world.Step(dt);
        }
        // With fewer than two plays the loop below would check nothing.
        ASSERT_GE(playedAt.size(), 3u);
        for (size_t i = 1; i < playedAt.size(); ++i) EXPECT_EQ(playedAt[i] - playedAt[i - 1], 3);
    }
}

TEST(AudioAssistantTest, NoneIsIgnoredAndAnEffectWithoutAClipPlaysTheButton) {
    AudioWorld world;
    AudioAssistant::Shot(TYPE_SOUND::NONE);
    EXPECT_TRUE(world.backend().effects().empty());
    EXPECT_TRUE(AudioAssistant::mixBuffer().empty());

    SoundConfig config;
    // Only two effects are listed, so SHOVE and OPEN_POPUP have to fall back on the button's clip.
    config.ListSfx = {{{"button", {}}, TYPE_SOUND::BUTTON}, {{"kill", {}}, TYPE_SOUND::KILL}};
    struct Case {
        TYPE_SOUND type;
        const char* clip;
    };
    for (const Case& c : {Case{TYPE_SOUND::KILL, "kill"}, Case{TYPE_SOUND::SHOVE, "button"},
                          Case{TYPE_SOUND::OPEN_POPUP, "button"}}) {
        const rt::AudioClip* clip = config.GetAudio(c.type);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.clip);
    }
    // With no BUTTON entry there is nothing to fall back on.
    SoundConfig empty;
    EXPECT_EQ(empty.GetAudio(TYPE_SOUND::BUTTON), nullptr);
}

TEST(AudioAssistantTest, WithSoundOffEffectsStillPlayButAtVolumeZero) {
    AudioWorld world;
    world.SwitchSound(0);
    AudioAssistant::Shot(TYPE_SOUND::KILL);
    ASSERT_FALSE(world.backend().entries().empty());
    EXPECT_EQ(world.backend().entries().back().what, What::Effect);
    EXPECT_EQ(world.backend().entries().back().clip, "kill");
    EXPECT_EQ(world.backend().entries().back().volume, 0.0f);
    EXPECT_FLOAT_EQ(world.backend().musicVolume(), 0.0f);

    world.SwitchSound(1);
    for (int frame = 0; frame < 4; ++frame) world.Step();  // past the mixing window
    AudioAssistant::Shot(TYPE_SOUND::KILL);
    EXPECT_EQ(world.backend().entries().back().clip, "kill");
    EXPECT_EQ(world.backend().entries().back().volume, world.data().sound.VolumeSFX);
    EXPECT_FLOAT_EQ(world.backend().musicVolume(), world.data().sound.VolumeBGM);
}

// Each play picks its pitch within the effect's listed variation, from a generator of the
// sounds' own: the match's random draws are the same with or without sound.
TEST(AudioAssistantTest, AnEffectWandersInPitchWithinItsVariationWithoutTouchingTheMatchsRandom) {
    AudioWorld world;
    struct Case {
        TYPE_SOUND type;
        const char* clip;
    };
    for (const Case& c : {Case{TYPE_SOUND::SHOVE, "shove"}, Case{TYPE_SOUND::WHOOSH, "whoosh"},
                          Case{TYPE_SOUND::COUNTDOWN_1, "countdown_1"}}) {
        SCOPED_TRACE(c.clip);
        const float variation = world.data().sound.GetPitchVariation(c.type);
        // A copy of the match's generator, taken before the plays. The next draw of both is
        // compared at the end, and it agrees only when no play has drawn from the original.
        rt::Random untouched = world.runtime().random();
        world.backend().clear();
        for (int play = 0; play < 12; ++play) {
            AudioAssistant::Shot(c.type);
            for (int frame = 0; frame < 4; ++frame) world.Step();  // past the mixing window
        }
        std::vector<float> pitches;
        for (const auto& entry : world.backend().entries())
            if (entry.what == What::Effect && entry.clip == c.clip) pitches.push_back(entry.pitch);
        ASSERT_EQ(pitches.size(), 12u);
        const auto [low, high] = std::minmax_element(pitches.begin(), pitches.end());
        EXPECT_GE(*low, 1.0f - variation);
        EXPECT_LE(*high, 1.0f + variation);
        // Pitches may span up to twice the variation, so for 0.1 the range is 0.9 to 1.1. Twelve
        // plays must cover more than a quarter of it, here 0.05; a variation of 0 must give one
        // pitch each time.
        if (variation > 0.0f)
            EXPECT_GT(*high - *low, variation * 0.5f);  // heard as a wander, not one fixed offset
        else
            EXPECT_EQ(*high, *low);
        EXPECT_EQ(world.runtime().random().next(), untouched.next());
    }
}

// --- music ---

struct Fade {
    std::vector<float> volumes;  // the music volume after each frame
    int swapFrame = -1;          // the first frame after which the new clip was on
};

// Reads the state before each step, so entry 0 is the volume straight after PlayMusic and entry n
// the one after n steps. 60 frames leave room for both halves of a fade from 0.3, about 16 each.
Fade RunFade(AudioWorld& world, float dt, float delay) {
    Fade fade;
    AudioAssistant::PlayMusic("match", delay);
    for (int frame = 0; frame < 60; ++frame) {
        if (fade.swapFrame < 0 && world.backend().musicClip() == "music_match") fade.swapFrame = frame;
        fade.volumes.push_back(world.backend().musicVolume());
        world.Step(dt);
    }
    return fade;
}

TEST(AudioAssistantTest, CrossFadeStepsTheClockOncePerFrame) {
    // The expected numbers are the same for each frame time, so the 15 steps down last 0.5 s at 30
    // frames a second and about 0.1 s at 144.
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        AudioWorld world;
        const float full = world.data().sound.VolumeBGM;
        const Fade fade = RunFade(world, dt, 0.3f);
        // Out: from 0.3 of the music volume, 0.02 of it less each frame.
        EXPECT_NEAR(fade.volumes[0], 0.3f * full, 1e-5f);
        // The volume is the clock's value times the music volume: 0.3 after no step, 0.28 after
        // one.
        EXPECT_NEAR(fade.volumes[1], 0.28f * full, 1e-5f);
        // The new clip comes in after the clock has run down from 0.3 in steps of 0.02.
        EXPECT_GE(fade.swapFrame, 15);
        // 0.3 / 0.02 makes 15 steps; repeated subtraction in floats can leave a small rest that
        // costs one more.
        EXPECT_LE(fade.swapFrame, 16);
        EXPECT_NEAR(fade.volumes[static_cast<size_t>(fade.swapFrame)], 0.0f, 1e-5f);
        EXPECT_NEAR(fade.volumes[static_cast<size_t>(fade.swapFrame) + 1], 0.02f * full, 1e-5f);
        // In: back to the full music volume about as many frames later, and there it stays.
        EXPECT_FLOAT_EQ(fade.volumes[static_cast<size_t>(fade.swapFrame) + 17], full);
        EXPECT_FLOAT_EQ(fade.volumes.back(), full);
        EXPECT_EQ(AudioAssistant::instance()->currentTrack, "match");
        EXPECT_TRUE(world.backend().musicLoops());
    }
}

TEST(AudioAssistantTest, CrossFadeWithoutDelaySwapsAtOnce) {
    AudioWorld world;
    AudioAssistant::PlayMusic("match", 0.0f);
    // No Step comes before these checks, so the swap must happen inside the call.
    EXPECT_EQ(world.backend().musicClip(), "music_match");
    EXPECT_FLOAT_EQ(world.backend().musicVolume(), world.data().sound.VolumeBGM);
}

TEST(AudioAssistantTest, AnEmptyOrUnknownTrackNameChangesNoMusic) {
    AudioWorld world;
    AudioAssistant::PlayMusic("");
    AudioAssistant::PlayMusic("no_such_track");
    // Enough frames for a fade started by mistake to show.
    for (int frame = 0; frame < 40; ++frame) world.Step();
    EXPECT_EQ(world.backend().musicClip(), "music_menu");
    EXPECT_FLOAT_EQ(world.backend().musicVolume(), world.data().sound.VolumeBGM);
    // The name of the last request is kept even when no track has it.
    EXPECT_EQ(AudioAssistant::instance()->currentTrack, "no_such_track");
}

TEST(AudioAssistantTest, FadeAndPauseOperations) {
    AudioWorld world;
    AudioAssistant& audio = *AudioAssistant::instance();
    audio.FadeOutMusic();
    // Both fade calls set their volume at once, without a frame in between.
    EXPECT_FLOAT_EQ(world.backend().musicVolume(), 0.1f);
    audio.FadeInMusic();
    EXPECT_FLOAT_EQ(world.backend().musicVolume(), world.data().sound.VolumeBGM);
    audio.Pause();
    EXPECT_FALSE(audio.music->isPlaying());
    audio.PlayAgain();
    EXPECT_TRUE(audio.music->isPlaying());
    std::vector<What> seen;
    for (const auto& e : world.backend().entries()) seen.push_back(e.what);
    // One MusicStart only: PlayAgain must resume the paused track, not start it from the
    // beginning. The volume changes above leave no entries.
    EXPECT_EQ(seen, (std::vector<What>{What::MusicStart, What::MusicPause, What::MusicResume}));
}

TEST(AudioAssistantTest, PlayRandomMusicPicksANamedTrack) {
    AudioWorld world;
    AudioAssistant::PlayRandomMusic();
    // Lets the fade finish, so the clip has caught up with the track's name.
    for (int frame = 0; frame < 40; ++frame) world.Step();
    const std::string track = AudioAssistant::instance()->currentTrack;
    EXPECT_TRUE(track == "menu" || track == "match") << track;
    EXPECT_EQ(world.backend().musicClip(), track == "menu" ? "music_menu" : "music_match");
}

}  // namespace
