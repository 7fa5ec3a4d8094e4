#include "Synth.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTau = 6.283185307179586;
// Envelopes below this level are treated as silent and the voice stops.
constexpr double kSilence = 1e-4;
}  // namespace

double NoteHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Synth::Synth(int sampleRate, double seconds, bool looping)
    : rate_(sampleRate), looping_(looping), out_(static_cast<size_t>(std::llround(seconds * sampleRate)), 0.0f) {}

double Synth::envelope(double t, double attack, double decay, double sustain, double length, double release) const {
    if (t < 0.0) return 0.0;
    double level = t < attack ? t / attack : sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    if (t > length) level *= std::max(0.0, 1.0 - (t - length) / release);
    return level;
}

void Synth::mix(long index, double value) {
    const long size = static_cast<long>(out_.size());
    if (looping_) index = ((index % size) + size) % size;
    if (index < 0 || index >= size) return;
    out_[static_cast<size_t>(index)] += static_cast<float>(value);
}

void Synth::add(const Tone& tone, double at) {
    const long start = std::lround(at * rate_);
    const long count = std::lround((tone.length + tone.release) * rate_);
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double env = envelope(t, tone.attack, tone.decay, tone.sustain, tone.length, tone.release);
        if (t > tone.attack && env < kSilence) break;
        double hz = tone.hz;
        if (tone.endHz > 0.0) hz = tone.endHz * std::pow(tone.hz / tone.endHz, std::exp(-t / tone.glideSeconds));
        phase += kTau * hz / rate_;
        double value = 0.0;
        for (size_t k = 0; k < tone.partials.size(); ++k) {
            if (hz * static_cast<double>(k + 1) >= rate_ * 0.45) break;  // keep every partial below Nyquist
            value += tone.partials[k] * std::sin(phase * static_cast<double>(k + 1));
        }
        mix(start + i, value * env * tone.gain);
    }
}

void Synth::add(const Noise& noise, double at) {
    const long start = std::lround(at * rate_);
    const long count = std::lround((noise.length + noise.release) * rate_);
    uint32_t state = noise.seed;
    double low = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double env = envelope(t, noise.attack, noise.decay, 0.0, noise.length, noise.release);
        if (t > noise.attack && env < kSilence) break;
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        double cutoff = noise.cutoffHz;
        if (noise.endCutoffHz > 0.0)
            cutoff = noise.endCutoffHz * std::pow(noise.cutoffHz / noise.endCutoffHz, std::exp(-t / noise.glideSeconds));
        const double k = 1.0 - std::exp(-kTau * cutoff / rate_);
        low += k * (white - low);
        mix(start + i, (noise.highPass ? white - low : low) * env * noise.gain);
    }
}

void Synth::normalise(double peakDb) {
    float peak = 0.0f;
    for (float s : out_) peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0f) return;
    const double scale = std::pow(10.0, peakDb / 20.0) / peak;
    for (float& s : out_) s = static_cast<float>(s * scale);
}

void Synth::fadeOutEnd(double seconds) {
    const size_t count = std::min(out_.size(), static_cast<size_t>(seconds * rate_));
    for (size_t i = 0; i < count; ++i) out_[out_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
}
