// Short, bright effects: sine-based tones with quick attacks and decays, nothing harsh.
#include "Sounds.hpp"

namespace {

constexpr int kRate = 44100;
constexpr double kEffectPeakDb = -3.0;
// Long, held effects sit lower so they are not heard as louder than the short ones.
constexpr double kLongEffectPeakDb = -7.0;
constexpr double kEndFade = 0.01;

Synth Finish(Synth synth, double peakDb = kEffectPeakDb) {
    synth.normalise(peakDb);
    synth.fadeOutEnd(kEndFade);
    return synth;
}

Synth Button() {
    Synth s(kRate, 0.09, false);
    s.add(Tone{.hz = 1150, .endHz = 1500, .glideSeconds = 0.02, .attack = 0.002, .decay = 0.02, .length = 0.07,
               .partials = {1.0, 0.2}},
          0.0);
    return Finish(s);
}

Synth OpenPopup() {
    Synth s(kRate, 0.24, false);
    const Tone note{.attack = 0.004, .decay = 0.05, .length = 0.16, .release = 0.03, .partials = {1.0, 0.25, 0.08}};
    Tone first = note;
    first.hz = NoteHz(88);  // E6
    first.endHz = first.hz;
    Tone second = note;
    second.hz = NoteHz(93);  // A6
    s.add(first, 0.0);
    s.add(second, 0.055);
    return Finish(s);
}

// A wood-block tick; the three countdown ticks climb C6, E6, G6 toward the drop.
Synth Tick(int note) {
    Synth s(kRate, 0.14, false);
    s.add(Tone{.hz = NoteHz(note), .attack = 0.002, .decay = 0.035, .length = 0.12, .partials = {1.0, 0.0, 0.15}}, 0.0);
    s.add(Tone{.hz = NoteHz(note) * 2.76, .attack = 0.001, .decay = 0.012, .length = 0.05, .gain = 0.3}, 0.0);
    return Finish(s);
}
Synth Countdown3() { return Tick(84); }
Synth Countdown2() { return Tick(88); }
Synth Countdown1() { return Tick(91); }

// A falling whoosh with a soft low thump.
Synth TilesDrop() {
    Synth s(kRate, 0.55, false);
    s.add(Noise{.attack = 0.02, .decay = 0.16, .length = 0.45, .release = 0.05, .gain = 0.9, .cutoffHz = 3200,
                .endCutoffHz = 250, .glideSeconds = 0.15, .seed = 7},
          0.0);
    s.add(Tone{.hz = 240, .endHz = 50, .glideSeconds = 0.12, .attack = 0.01, .decay = 0.14, .length = 0.45,
               .release = 0.05, .gain = 0.8, .partials = {1.0, 0.3}},
          0.0);
    return Finish(s);
}

// A rubbery bonk.
Synth Shove() {
    Synth s(kRate, 0.2, false);
    s.add(Tone{.hz = 360, .endHz = 150, .glideSeconds = 0.05, .attack = 0.002, .decay = 0.06, .length = 0.18,
               .partials = {1.0, 0.35, 0.1}},
          0.0);
    s.add(Noise{.attack = 0.001, .decay = 0.008, .length = 0.03, .gain = 0.5, .cutoffHz = 2500, .seed = 11}, 0.0);
    return Finish(s);
}

// A quick rising sparkle.
Synth Kill() {
    Synth s(kRate, 0.45, false);
    const int notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i)
        s.add(Tone{.hz = NoteHz(notes[i]), .attack = 0.003, .decay = 0.09, .length = 0.2, .release = 0.04,
                   .gain = 0.8, .partials = {1.0, 0.25}},
              0.06 * i);
    return Finish(s);
}

// A short fanfare that lands on a held major chord.
Synth Victory() {
    Synth s(kRate, 1.5, false);
    const std::vector<double> brass{1.0, 0.35, 0.2, 0.1, 0.05};
    const int run[] = {72, 76, 79};  // C5 E5 G5
    for (int i = 0; i < 3; ++i)
        s.add(Tone{.hz = NoteHz(run[i]), .attack = 0.01, .decay = 0.08, .sustain = 0.3, .length = 0.1,
                   .release = 0.04, .gain = 0.7, .partials = brass},
              0.12 * i);
    const int chord[] = {72, 76, 79, 84};
    for (int note : chord)
        s.add(Tone{.hz = NoteHz(note), .attack = 0.015, .decay = 0.35, .sustain = 0.2, .length = 0.85,
                   .release = 0.25, .gain = 0.5, .partials = brass},
              0.36);
    return Finish(s);
}

// Three sinking notes, the last one drooping.
Synth Defeat() {
    Synth s(kRate, 1.3, false);
    const std::vector<double> soft{1.0, 0.2, 0.12};
    const int notes[] = {67, 64, 60};  // G4 E4 C4
    for (int i = 0; i < 3; ++i) {
        Tone tone{.hz = NoteHz(notes[i]), .attack = 0.02, .decay = 0.2, .sustain = 0.4, .length = 0.25,
                  .release = 0.06, .gain = 0.8, .partials = soft};
        if (i == 2) {
            tone.endHz = NoteHz(notes[i]) * 0.94;
            tone.glideSeconds = 0.3;
            tone.length = 0.6;
            tone.release = 0.2;
        }
        s.add(tone, 0.3 * i);
    }
    return Finish(s, kLongEffectPeakDb);
}

}  // namespace

std::vector<SoundRecipe> EffectRecipes() {
    return {
        {"button", Button},         {"open_popup", OpenPopup},   {"countdown_3", Countdown3},
        {"countdown_2", Countdown2}, {"countdown_1", Countdown1}, {"tiles_drop", TilesDrop},
        {"shove", Shove},           {"kill", Kill},              {"victory", Victory},
        {"defeat", Defeat},
    };
}
