#pragma once
// A small synthesiser: tones (partials with a pitch glide, optional phase modulation for a
// bright attack, and a decaying envelope) and filtered noise, mixed into a buffer, then a short
// room tail. A looping buffer wraps what runs past its end around to its start, and its tail is
// run round the loop twice, so a loop joins without a seam.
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
    // Phase modulation by a sine at fmRatio times the pitch; its depth starts at fmIndex and
    // decays with the time constant fmDecay (a bright strike that mellows). fmRatio 0: none.
    double fmRatio = 0.0;
    double fmIndex = 0.0;
    double fmDecay = 0.05;
};

enum class Filter : uint8_t { LowPass, HighPass, BandPass };

struct Noise {
    double attack = 0.002;
    double decay = 0.05;
    double sustain = 0.0;
    double length = 0.2;
    double release = 0.01;
    double gain = 1.0;
    Filter filter = Filter::LowPass;
    double cutoffHz = 2000.0;    // the filter's corner (band-pass: centre); glides to endCutoffHz
    double endCutoffHz = 0.0;    // 0: no glide
    double glideSeconds = 0.1;
    double resonance = 0.7;      // the filter's Q; higher rings more narrowly
    uint32_t seed = 1;
};

struct Room {
    double seconds = 0.4;   // time for the tail to fall by 60 dB
    double wet = 0.15;      // level of the tail against the dry sound
    double size = 1.0;      // scales the echo spacing
};

class Synth {
public:
    Synth(int sampleRate, double seconds, bool looping);

    void add(const Tone& tone, double at);
    void add(const Noise& noise, double at);
    // Adds a diffuse tail to everything mixed so far.
    void addRoom(const Room& room);
    // Scales the mix so its peak sits at `peakDb` dBFS.
    void normalise(double peakDb);
    // Fades the last `seconds` to silence (one-shots end without a click).
    void fadeOutEnd(double seconds);

    int sampleRate() const { return rate_; }
    const std::vector<float>& samples() const { return out_; }

private:
    void mix(long index, double value);

    int rate_;
    bool looping_;
    std::vector<float> out_;
};

// Equal-tempered pitch of a note number (69 = A4 = 440 Hz).
double NoteHz(int note);
