// Short, bright effects. Each is layered: a transient (a click or a filtered burst) that makes it
// cut through the music, a body that carries its pitch, and a tail (a short room) that lets it
// end softly. Nothing harsh: high layers are brief and band-limited.
#include "Sounds.hpp"

namespace {

constexpr int kRate = 44100;
constexpr double kEffectPeakDb = -3.0;
// Long, held effects sit lower so they are not heard as louder than the short ones.
constexpr double kLongEffectPeakDb = -7.0;
constexpr double kEndFade = 0.03;

Synth Finish(Synth synth, const Room& room, double peakDb = kEffectPeakDb) {
    synth.addRoom(room);
    synth.normalise(peakDb);
    synth.fadeOutEnd(kEndFade);
    return synth;
}

// A few milliseconds of band-passed noise: the strike that starts a sound.
Noise Click(double hz, double gain, uint32_t seed, double decay = 0.003) {
    return Noise{.attack = 0.0005, .decay = decay, .length = decay * 5, .gain = gain, .filter = Filter::BandPass,
                 .cutoffHz = hz, .resonance = 1.2, .seed = seed};
}

Synth Button() {
    Synth s(kRate, 0.16, false);
    s.add(Click(4500, 0.5, 3), 0.0);
    s.add(Tone{.hz = 1150, .endHz = 1500, .glideSeconds = 0.02, .attack = 0.002, .decay = 0.022, .length = 0.07,
               .partials = {1.0, 0.3, 0.1}, .fmRatio = 2.0, .fmIndex = 1.2, .fmDecay = 0.012},
          0.0);
    return Finish(s, Room{.seconds = 0.15, .wet = 0.25, .size = 0.5});
}

Synth OpenPopup() {
    Synth s(kRate, 0.4, false);
    const Tone note{.attack = 0.003, .decay = 0.06, .length = 0.16, .release = 0.04, .partials = {1.0, 0.3, 0.1},
                    .fmRatio = 3.0, .fmIndex = 1.0, .fmDecay = 0.02};
    const int notes[] = {88, 93};  // E6 A6
    for (int i = 0; i < 2; ++i) {
        Tone tone = note;
        tone.hz = NoteHz(notes[i]);
        s.add(Click(5000, 0.35, 5 + static_cast<uint32_t>(i)), 0.055 * i);
        s.add(tone, 0.055 * i);
    }
    return Finish(s, Room{.seconds = 0.3, .wet = 0.35, .size = 0.7});
}

// A wood-block tick; the three countdown ticks climb C6, E6, G6 toward the drop, and each is a
// little brighter than the one before.
Synth Tick(int note, double brightness) {
    Synth s(kRate, 0.3, false);
    s.add(Click(3000 + 1000 * brightness, 0.6, 13, 0.004), 0.0);
    s.add(Tone{.hz = NoteHz(note), .attack = 0.001, .decay = 0.04, .length = 0.14, .partials = {1.0, 0.0, 0.2},
               .fmRatio = 1.5, .fmIndex = 0.6 + 0.3 * brightness, .fmDecay = 0.015},
          0.0);
    s.add(Tone{.hz = NoteHz(note) * 2.76, .attack = 0.001, .decay = 0.012, .length = 0.05, .gain = 0.35}, 0.0);
    return Finish(s, Room{.seconds = 0.25, .wet = 0.3, .size = 0.6});
}
Synth Countdown3() { return Tick(84, 0.0); }
Synth Countdown2() { return Tick(88, 1.0); }
Synth Countdown1() { return Tick(91, 2.0); }

// Tiles letting go: a crack, a falling rush of air and a soft low thump.
Synth TilesDrop() {
    Synth s(kRate, 0.8, false);
    s.add(Click(2200, 1.0, 17, 0.008), 0.0);
    s.add(Noise{.attack = 0.001, .decay = 0.03, .length = 0.1, .gain = 0.8, .filter = Filter::BandPass,
                .cutoffHz = 3500, .resonance = 2.0, .seed = 19},
          0.004);
    s.add(Noise{.attack = 0.02, .decay = 0.16, .length = 0.45, .release = 0.05, .gain = 0.9, .cutoffHz = 4000,
                .endCutoffHz = 250, .glideSeconds = 0.15, .seed = 7},
          0.0);
    s.add(Tone{.hz = 240, .endHz = 50, .glideSeconds = 0.12, .attack = 0.005, .decay = 0.14, .length = 0.45,
               .release = 0.05, .gain = 0.8, .partials = {1.0, 0.3}},
          0.0);
    return Finish(s, Room{.seconds = 0.45, .wet = 0.3});
}

// A rubbery bonk on top of a body thud, opened by a slap.
Synth Shove() {
    Synth s(kRate, 0.35, false);
    s.add(Click(3200, 1.4, 11, 0.005), 0.0);
    s.add(Noise{.attack = 0.0005, .decay = 0.02, .length = 0.06, .gain = 0.8, .filter = Filter::BandPass,
                .cutoffHz = 4000, .resonance = 0.8, .seed = 23},
          0.0);
    s.add(Tone{.hz = 380, .endHz = 150, .glideSeconds = 0.05, .attack = 0.001, .decay = 0.06, .length = 0.18,
               .partials = {1.0, 0.5, 0.25, 0.12, 0.06}, .fmRatio = 1.0, .fmIndex = 1.5, .fmDecay = 0.02},
          0.0);
    // The thud: a low drop in pitch, felt more than heard.
    s.add(Tone{.hz = 110, .endHz = 48, .glideSeconds = 0.04, .attack = 0.001, .decay = 0.07, .length = 0.2,
               .gain = 0.9, .partials = {1.0, 0.2}},
          0.0);
    return Finish(s, Room{.seconds = 0.2, .wet = 0.2, .size = 0.6});
}

// A quick rising sparkle over a shimmer.
Synth Kill() {
    Synth s(kRate, 0.75, false);
    const int notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i) {
        s.add(Click(6000, 0.2, 29 + static_cast<uint32_t>(i)), 0.06 * i);
        s.add(Tone{.hz = NoteHz(notes[i]), .attack = 0.002, .decay = 0.09, .length = 0.2, .release = 0.04,
                   .gain = 0.8, .partials = {1.0, 0.25}, .fmRatio = 4.0, .fmIndex = 0.8, .fmDecay = 0.04},
              0.06 * i);
    }
    s.add(Noise{.attack = 0.05, .decay = 0.15, .length = 0.35, .release = 0.1, .gain = 0.12, .filter = Filter::HighPass,
                .cutoffHz = 6000, .seed = 31},
          0.05);
    return Finish(s, Room{.seconds = 0.5, .wet = 0.35});
}

// A short fanfare that lands on a held major chord, with a soft cymbal swell.
Synth Victory() {
    Synth s(kRate, 1.9, false);
    const std::vector<double> brass{1.0, 0.5, 0.33, 0.22, 0.14, 0.08, 0.05};
    const int run[] = {72, 76, 79};  // C5 E5 G5
    for (int i = 0; i < 3; ++i)
        s.add(Tone{.hz = NoteHz(run[i]), .attack = 0.01, .decay = 0.08, .sustain = 0.3, .length = 0.1,
                   .release = 0.04, .gain = 0.7, .partials = brass, .fmRatio = 1.0, .fmIndex = 0.5, .fmDecay = 0.03},
              0.12 * i);
    const int chord[] = {72, 76, 79, 84};
    for (int note : chord)
        s.add(Tone{.hz = NoteHz(note), .attack = 0.015, .decay = 0.35, .sustain = 0.2, .length = 0.85,
                   .release = 0.25, .gain = 0.5, .partials = brass, .fmRatio = 1.0, .fmIndex = 0.6, .fmDecay = 0.05},
              0.36);
    s.add(Noise{.attack = 0.002, .decay = 0.4, .length = 0.9, .release = 0.2, .gain = 0.18, .filter = Filter::HighPass,
                .cutoffHz = 5000, .seed = 37},
          0.36);
    return Finish(s, Room{.seconds = 0.8, .wet = 0.3});
}

// Three sinking notes, the last one drooping.
Synth Defeat() {
    Synth s(kRate, 1.6, false);
    const std::vector<double> soft{1.0, 0.4, 0.25, 0.15, 0.08, 0.05};
    const int notes[] = {67, 64, 60};  // G4 E4 C4
    for (int i = 0; i < 3; ++i) {
        Tone tone{.hz = NoteHz(notes[i]), .attack = 0.02, .decay = 0.2, .sustain = 0.4, .length = 0.25,
                  .release = 0.06, .gain = 0.8, .partials = soft, .fmRatio = 2.0, .fmIndex = 1.0, .fmDecay = 0.08};
        if (i == 2) {
            tone.endHz = NoteHz(notes[i]) * 0.94;
            tone.glideSeconds = 0.3;
            tone.length = 0.6;
            tone.release = 0.2;
        }
        s.add(Click(3000, 0.6, 41 + static_cast<uint32_t>(i), 0.006), 0.3 * i);
        s.add(tone, 0.3 * i);
    }
    return Finish(s, Room{.seconds = 0.7, .wet = 0.3}, kLongEffectPeakDb);
}

// A body rushing past and away: air that swells upward in pitch, then falls off, over a sinking
// hum.
Synth Whoosh() {
    Synth s(kRate, 0.85, false);
    s.add(Noise{.attack = 0.16, .decay = 0.08, .length = 0.2, .release = 0.05, .gain = 1.0, .filter = Filter::BandPass,
                .cutoffHz = 350, .endCutoffHz = 2600, .glideSeconds = 0.12, .resonance = 1.6, .seed = 43},
          0.0);
    s.add(Noise{.attack = 0.02, .decay = 0.18, .length = 0.4, .release = 0.1, .gain = 0.8, .filter = Filter::BandPass,
                .cutoffHz = 2600, .endCutoffHz = 300, .glideSeconds = 0.18, .resonance = 1.4, .seed = 47},
          0.17);
    s.add(Tone{.hz = 330, .endHz = 120, .glideSeconds = 0.25, .attack = 0.12, .decay = 0.2, .length = 0.45,
               .release = 0.1, .gain = 0.25, .partials = {1.0, 0.3}},
          0.05);
    return Finish(s, Room{.seconds = 0.4, .wet = 0.3});
}

}  // namespace

std::vector<SoundRecipe> EffectRecipes() {
    return {
        {"button", Button},         {"open_popup", OpenPopup},   {"countdown_3", Countdown3},
        {"countdown_2", Countdown2}, {"countdown_1", Countdown1}, {"tiles_drop", TilesDrop},
        {"shove", Shove},           {"kill", Kill},              {"victory", Victory},
        {"defeat", Defeat},         {"whoosh", Whoosh},
    };
}
