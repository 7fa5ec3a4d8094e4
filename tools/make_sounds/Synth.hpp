#pragma once
// A small additive synthesiser: tones (partials with a pitch glide and a decaying envelope) and
// filtered noise, mixed into a buffer. A looping buffer wraps what runs past its end around to
// its start, so a loop joins without a seam.
#include <cstdint>
#include <vector>

struct Tone {
    double hz = 440.0;
    double endHz = 0.0;          // 0: no glide; otherwise the pitch glides exponentially to this
    double glideSeconds = 0.1;   // time constant of the glide
    double attack = 0.005;       // seconds to full level
    double decay = 0.2;          // time constant of the exponential decay, seconds
    double sustain = 0.0;        // level the decay settles at (0 to 1)
    double length = 0.3;         // seconds until the release starts
    double release = 0.02;       // seconds to silence after `length`
    double gain = 1.0;
    // Amplitudes of the harmonics 1, 2, 3...
    std::vector<double> partials{1.0};
};

struct Noise {
    double attack = 0.002;
    double decay = 0.05;
    double length = 0.2;
    double release = 0.01;
    double gain = 1.0;
    double cutoffHz = 2000.0;    // one-pole low-pass; the cutoff glides to endCutoffHz
    double endCutoffHz = 0.0;    // 0: no glide
    double glideSeconds = 0.1;
    bool highPass = false;       // keep what is above the cutoff instead
    uint32_t seed = 1;
};

class Synth {
public:
    Synth(int sampleRate, double seconds, bool looping);

    void add(const Tone& tone, double at);
    void add(const Noise& noise, double at);
    // Scales the mix so its peak sits at `peakDb` dBFS.
    void normalise(double peakDb);
    // Fades the last `seconds` to silence (one-shots end without a click).
    void fadeOutEnd(double seconds);

    int sampleRate() const { return rate_; }
    const std::vector<float>& samples() const { return out_; }

private:
    double envelope(double t, double attack, double decay, double sustain, double length, double release) const;
    void mix(long index, double value);

    int rate_;
    bool looping_;
    std::vector<float> out_;
};

// Equal-tempered pitch of a note number (69 = A4 = 440 Hz).
double NoteHz(int note);
