// Two music loops. Each lasts a whole number of bars at a tempo whose beat is a whole number of
// samples, and is rendered into a looping buffer, so the end runs straight into the start.
#include "Sounds.hpp"

#include <array>
#include <cstddef>

namespace {

constexpr int kRate = 44100;  // the rate the game opens the device at: loops are never resampled
constexpr double kMusicPeakDb = -9.0;
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;

using Chord = std::array<int, 3>;

Tone Pluck(int note, double gain, double decay) {
    return Tone{.hz = NoteHz(note), .attack = 0.004, .decay = decay, .length = decay * 1.6, .release = 0.05,
                .gain = gain, .partials = {1.0, 0.3, 0.1}};
}

// Calm: a slow pad, a soft bass on beats one and three and a gentle arpeggio.
Synth Menu() {
    constexpr double beat = 0.6;  // 100 beats per minute: 26460 samples
    const std::array<Chord, kBars> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};  // C Am F G
    const int arpeggio[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    Synth s(kRate, beat * kBeatsPerBar * kBars, true);
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBeatsPerBar * beat;
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        for (int note : chord)
            s.add(Tone{.hz = NoteHz(note), .attack = 0.4, .decay = 2.0, .sustain = 0.6, .length = 2.2, .release = 0.6,
                       .gain = 0.22, .partials = {1.0, 0.12}},
                  at);
        for (int half = 0; half < 2; ++half)
            s.add(Tone{.hz = NoteHz(chord[0] - 12), .attack = 0.01, .decay = 0.5, .length = 1.0, .release = 0.2,
                       .gain = 0.45, .partials = {1.0, 0.3}},
                  at + half * 2 * beat);
        for (int step = 0; step < 8; ++step)
            s.add(Pluck(chord[static_cast<std::size_t>(arpeggio[step])] + 12, 0.28, 0.18), at + step * beat / 2);
    }
    s.normalise(kMusicPeakDb);
    return s;
}

// Lively: a bouncing bass, a soft kick and hats, a light pad and a hummable lead.
Synth Match() {
    constexpr double beat = 0.5;  // 120 beats per minute: 22050 samples
    const std::array<Chord, kBars> chords{{{53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}}};  // F G Em Am
    const int lead[kBars][8] = {{72, -1, 69, 72, 74, -1, 72, 69},
                                {71, -1, 67, 71, 74, -1, 76, 74},
                                {71, -1, 67, 64, 67, -1, 71, 72},
                                {72, -1, 76, 74, 72, -1, 69, 67}};
    Synth s(kRate, beat * kBeatsPerBar * kBars, true);
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBeatsPerBar * beat;
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        for (int note : chord)
            s.add(Tone{.hz = NoteHz(note), .attack = 0.2, .decay = 1.5, .sustain = 0.5, .length = 1.8, .release = 0.3,
                       .gain = 0.1, .partials = {1.0, 0.1}},
                  at);
        for (int step = 0; step < 8; ++step) {
            const double t = at + step * beat / 2;
            s.add(Pluck(chord[0] - 12 + (step % 2) * 12, 0.4, 0.1), t);
            if (lead[bar][step] >= 0) s.add(Pluck(lead[bar][step], 0.3, 0.14), t);
            if (step % 2 == 0)
                s.add(Tone{.hz = 150, .endHz = 45, .glideSeconds = 0.03, .attack = 0.002, .decay = 0.1, .length = 0.2,
                           .gain = 0.7},
                      t);
            else
                s.add(Noise{.decay = 0.02, .length = 0.05, .gain = 0.12, .cutoffHz = 6000, .highPass = true,
                            .seed = static_cast<uint32_t>(bar * 8 + step + 1)},
                      t);
        }
    }
    s.normalise(kMusicPeakDb);
    return s;
}

}  // namespace

std::vector<SoundRecipe> MusicRecipes() { return {{"music_menu", Menu}, {"music_match", Match}}; }
