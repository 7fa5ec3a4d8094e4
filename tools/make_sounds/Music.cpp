// Two music loops of about a minute. Each is a row of eight-bar sections with chords of their
// own; the lead, the drum fills and the bass figures are drawn per bar from a seeded generator,
// so no bar is heard twice in a loop. A bar lasts a whole number of samples and the track is
// rendered into a looping buffer (tails and room included), so the end runs straight into the
// start.
#include "Sounds.hpp"

#include <array>
#include <cstddef>
#include <cstdlib>

namespace {

// Half the effects' rate: music is soft and low enough not to need more, and the files stay small.
constexpr int kRate = 22050;
constexpr double kMusicPeakDb = -9.0;
constexpr int kBarsPerSection = 8;

using Chord = std::array<int, 3>;  // note numbers, lowest first

struct Section {
    std::array<Chord, kBarsPerSection> chords;
    uint32_t seed;   // draws this section's lead and fills
    int lead;        // 0: no lead; otherwise notes per bar at most (of eight slots)
    int leadOctave;  // added to the lead's notes, in semitones
    int drums;       // 0 none, 1 light, 2 full
    int bass;        // the bass figure
};

// A small deterministic dice, so the same recipe always writes the same file.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    int roll(int sides) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(sides));
    }

private:
    uint32_t state_;
};

// The C major scale from C4 up two octaves and a bit.
constexpr std::array<int, 17> kScale{60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81, 83, 84, 86, 88};

bool InChord(int note, const Chord& chord) {
    for (int tone : chord)
        if ((note - tone) % 12 == 0) return true;
    return false;
}

Tone Pluck(int note, double gain, double decay, double brightness = 0.8) {
    return Tone{.hz = NoteHz(note), .attack = 0.004, .decay = decay, .length = decay * 1.6, .release = 0.05,
                .gain = gain, .partials = {1.0, 0.3, 0.1}, .fmRatio = 2.0, .fmIndex = brightness, .fmDecay = 0.05};
}

Tone Pad(int note, double gain, double seconds) {
    return Tone{.hz = NoteHz(note), .attack = 0.35, .decay = 1.5, .sustain = 0.6, .length = seconds, .release = 0.5,
                .gain = gain, .partials = {1.0, 0.2, 0.06}};
}

// A melody for one bar of eight slots: a walk over the scale that lands on a chord tone on the
// strong slots. `degree` carries the walk from bar to bar.
void AddLead(Synth& s, const Section& section, const Chord& chord, Dice& dice, int& degree, double at, double slot,
             double gain) {
    for (int step = 0; step < 8; ++step) {
        const bool strong = step % 4 == 0;
        if (dice.roll(8) >= (strong ? section.lead + 2 : section.lead)) continue;
        degree += dice.roll(5) - 2;
        degree = std::abs(degree) % static_cast<int>(kScale.size());
        if (strong)
            while (!InChord(kScale[static_cast<std::size_t>(degree)], chord)) degree = (degree + 1) % static_cast<int>(kScale.size());
        const int note = kScale[static_cast<std::size_t>(degree)] + section.leadOctave;
        const int held = 1 + dice.roll(2);
        s.add(Pluck(note, gain, slot * 0.5 * held + 0.08, 1.2), at + step * slot);
    }
}

Tone Kick() {
    return Tone{.hz = 150, .endHz = 45, .glideSeconds = 0.03, .attack = 0.002, .decay = 0.1, .length = 0.2, .gain = 0.75};
}
Noise Hat(uint32_t seed, double gain) {
    return Noise{.decay = 0.018, .length = 0.05, .gain = gain, .filter = Filter::HighPass, .cutoffHz = 7000, .seed = seed};
}
Noise Snare(uint32_t seed, double gain) {
    return Noise{.attack = 0.001, .decay = 0.06, .length = 0.15, .gain = gain, .filter = Filter::BandPass,
                 .cutoffHz = 1800, .resonance = 0.8, .seed = seed};
}

// Lively: a bouncing bass, kick, snare and hats, a light pad and a lead.
Synth Match() {
    constexpr double beat = 0.5;  // 120 beats per minute: 11025 samples
    constexpr double bar = 4 * beat;
    const std::array<Section, 4> sections{{
        {{{{53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {48, 52, 55}, {48, 52, 55}}},
         11, 4, 0, 1, 0},
        {{{{50, 53, 57}, {57, 60, 64}, {46, 50, 53}, {48, 52, 55}, {50, 53, 57}, {57, 60, 64}, {55, 59, 62}, {55, 59, 62}}},
         23, 5, 0, 2, 1},
        {{{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {55, 59, 62}}},
         37, 2, 12, 0, 2},
        {{{{53, 57, 60}, {55, 59, 62}, {57, 60, 64}, {48, 52, 55}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}}},
         41, 5, 12, 2, 0},
    }};
    Synth s(kRate, bar * kBarsPerSection * static_cast<double>(sections.size()), true);
    int degree = 7;
    for (std::size_t n = 0; n < sections.size(); ++n) {
        const Section& section = sections[n];
        Dice dice(section.seed);
        for (int b = 0; b < kBarsPerSection; ++b) {
            const double at = (static_cast<double>(n) * kBarsPerSection + b) * bar;
            const Chord& chord = section.chords[static_cast<std::size_t>(b)];
            const uint32_t noiseSeed = static_cast<uint32_t>(n * 100 + static_cast<std::size_t>(b) * 10);
            for (int note : chord) s.add(Pad(note, 0.08, bar * 0.9), at);
            const bool lastBar = b == kBarsPerSection - 1;
            for (int step = 0; step < 8; ++step) {
                const double t = at + step * beat / 2;
                const int root = chord[0] - 12;
                switch (section.bass) {
                    case 0: s.add(Pluck(root + (step % 2) * 12, 0.4, 0.1, 0.5), t); break;
                    case 1:
                        if (step != 3 && step != 7) s.add(Pluck(step == 5 ? root + 7 : root, 0.42, 0.14, 0.5), t);
                        break;
                    default:
                        if (step == 0 || step == 6) s.add(Pluck(root, 0.45, 0.35, 0.3), t);
                        break;
                }
                const bool fill = lastBar && step >= 6;
                if (section.drums == 0) {
                    // The break: arpeggiated chord instead of drums, a kick coming back in its second half.
                    s.add(Pluck(chord[static_cast<std::size_t>((step + b) % 3)] + 12, 0.16, 0.16), t);
                    if (b >= 4 && step % 2 == 0) s.add(Kick(), t);
                    continue;
                }
                if (step % 4 == 0 || (section.drums == 2 && step == 7 && dice.roll(3) == 0)) s.add(Kick(), t);
                if (section.drums == 2 && step % 4 == 2) s.add(Snare(noiseSeed + static_cast<uint32_t>(step), 0.35), t);
                if (step % 2 == 1 || section.drums == 2) s.add(Hat(noiseSeed + 50 + static_cast<uint32_t>(step), 0.1), t);
                if (fill)
                    for (int roll = 0; roll < 2; ++roll)
                        s.add(Snare(noiseSeed + 70 + static_cast<uint32_t>(roll), 0.2 + 0.1 * roll), t + roll * beat / 4);
            }
            if (section.lead > 0) AddLead(s, section, chord, dice, degree, at, beat / 2, 0.28);
        }
    }
    s.addRoom(Room{.seconds = 0.8, .wet = 0.25});
    s.normalise(kMusicPeakDb);
    return s;
}

// Calm: a slow pad, a soft bass, an arpeggio that changes figure with each section and a
// gentle bell melody.
Synth Menu() {
    constexpr double beat = 0.64;  // 93.75 beats per minute: 14112 samples
    constexpr double bar = 4 * beat;
    const std::array<Section, 3> sections{{
        {{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}}},
         5, 3, 0, 0, 0},
        {{{{53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {48, 52, 55}, {48, 52, 55}}},
         17, 3, 12, 0, 1},
        {{{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}, {50, 53, 57}, {52, 55, 59}, {53, 57, 60}, {55, 59, 62}}},
         29, 3, 12, 1, 2},
    }};
    const std::array<std::array<int, 8>, 3> arpeggios{{{0, 1, 2, 1, 0, 2, 1, 2}, {0, 1, 2, 3, 2, 1, 0, 1}, {2, 0, 1, 0, 3, 1, 2, 1}}};
    Synth s(kRate, bar * kBarsPerSection * static_cast<double>(sections.size()), true);
    int degree = 7;
    for (std::size_t n = 0; n < sections.size(); ++n) {
        const Section& section = sections[n];
        Dice dice(section.seed);
        for (int b = 0; b < kBarsPerSection; ++b) {
            const double at = (static_cast<double>(n) * kBarsPerSection + b) * bar;
            const Chord& chord = section.chords[static_cast<std::size_t>(b)];
            for (int note : chord) s.add(Pad(note, 0.18, bar * 0.85), at);
            for (int half = 0; half < 2; ++half)
                if (section.bass != 2 || half == 0)
                    s.add(Tone{.hz = NoteHz(chord[0] - 12), .attack = 0.01, .decay = 0.5, .length = 1.0, .release = 0.2,
                               .gain = 0.4, .partials = {1.0, 0.3}},
                          at + half * 2 * beat);
            for (int step = 0; step < 8; ++step) {
                // The figure turns by three steps each bar.
                const int index = arpeggios[n][static_cast<std::size_t>(step + 3 * b) % 8];
                const int note = index == 3 ? chord[0] + 12 : chord[static_cast<std::size_t>(index)];
                s.add(Pluck(note + 12, 0.22, 0.18, 0.6), at + step * beat / 2);
                if (section.drums == 1 && step % 2 == 1)
                    s.add(Hat(static_cast<uint32_t>(n * 100 + static_cast<std::size_t>(b) * 10 + static_cast<std::size_t>(step)), 0.05),
                          at + step * beat / 2);
            }
            if (section.lead > 0) AddLead(s, section, chord, dice, degree, at, beat / 2, 0.2);
        }
    }
    s.addRoom(Room{.seconds = 1.2, .wet = 0.35});
    s.normalise(kMusicPeakDb);
    return s;
}

}  // namespace

std::vector<SoundRecipe> MusicRecipes() { return {{"music_menu", Menu}, {"music_match", Match}}; }
