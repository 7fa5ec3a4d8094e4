/*
 * Sums enveloped voices into one mono float buffer, then shapes the buffer as a whole. Both `add`
 * overloads compute a voice sample by sample and hand each value to `mix`, which alone decides
 * whether an index wraps or is dropped. `addRoom` reads what is already mixed, so voices added
 * after it stay dry. It also changes the peak, so `normalise` belongs after it.
 */
#include "Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {
constexpr double kTau = 6.283185307179586;
constexpr double kPi = kTau / 2.0;
// Envelopes below this level are treated as silent and the voice stops.
constexpr double kSilence = 1e-4;

double Envelope(double t, double attack, double decay, double sustain, double length, double release) {
    if (t < 0.0) return 0.0;
    // The attack is linear; the decay then falls from 1 towards `sustain`, not to zero. The
    // release multiplies whatever level is left, so it starts without a jump.
    double level = t < attack ? t / attack : sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    if (t > length) level *= std::max(0.0, 1.0 - (t - length) / release);
    return level;
}

double Glide(double from, double to, double t, double seconds) {
    // Interpolates the ratio, so equal times give equal musical intervals. From 150 to 45 Hz with
    // a 0.03 s constant, the pitch is about 70 Hz after 0.03 s.
    return to > 0.0 ? to * std::pow(from / to, std::exp(-t / seconds)) : from;
}

// A feedback comb with a damped loop (the body of the tail) and an all-pass (its diffusion).
struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    double feedback = 0.0, damp = 0.3, low = 0.0;
    double run(double in) {
        const double out = line[at];
        // A one-pole low-pass inside the loop: highs lose more on each trip round, so the tail
        // darkens as it fades.
        low = out + damp * (low - out);
        line[at] = static_cast<float>(in + low * feedback);
        at = (at + 1) % line.size();
        return out;
    }
};
struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
    double run(double in) {
        constexpr double g = 0.6;
        const double delayed = line[at];
        const double out = delayed - g * in;
        line[at] = static_cast<float>(in + g * out);
        at = (at + 1) % line.size();
        return out;
    }
};

}  // namespace

double NoteHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Synth::Synth(int sampleRate, double seconds, bool looping)
    : rate_(sampleRate), looping_(looping), out_(static_cast<size_t>(std::llround(seconds * sampleRate)), 0.0f) {}

void Synth::mix(long index, double value) {
    const long size = static_cast<long>(out_.size());
    // The second modulo handles negative indices, since % keeps the sign: with size 100, -3
    // becomes 97 and 205 becomes 5.
    if (looping_) index = ((index % size) + size) % size;
    if (index < 0 || index >= size) return;
    out_[static_cast<size_t>(index)] += static_cast<float>(value);
}

void Synth::add(const Tone& tone, double at) {
    const long start = std::lround(at * rate_);
    const long count = std::lround((tone.length + tone.release) * rate_);
    double phase = 0.0, modPhase = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double env = Envelope(t, tone.attack, tone.decay, tone.sustain, tone.length, tone.release);
        // The envelope also starts at zero, so silence ends the voice only once the attack is
        // over.
        if (t > tone.attack && env < kSilence) break;
        const double hz = Glide(tone.hz, tone.endHz, t, tone.glideSeconds);
        // Phase is accumulated rather than computed as hz * t, which would make the wave jump
        // while the pitch glides.
        phase += kTau * hz / rate_;
        modPhase += kTau * hz * tone.fmRatio / rate_;
        const double bend = tone.fmRatio > 0.0 ? tone.fmIndex * std::exp(-t / tone.fmDecay) * std::sin(modPhase) : 0.0;
        double value = 0.0;
        for (size_t k = 0; k < tone.partials.size(); ++k) {
            if (hz * static_cast<double>(k + 1) >= rate_ * 0.45) break;  // keep every partial below Nyquist
            value += tone.partials[k] * std::sin((phase + bend) * static_cast<double>(k + 1));
        }
        mix(start + i, value * env * tone.gain);
    }
}

// A state-variable filter on white noise; its corner may glide.
void Synth::add(const Noise& noise, double at) {
    const long start = std::lround(at * rate_);
    const long count = std::lround((noise.length + noise.release) * rate_);
    uint32_t state = noise.seed;
    double band = 0.0, low = 0.0;
    const double damping = 1.0 / noise.resonance;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double env = Envelope(t, noise.attack, noise.decay, noise.sustain, noise.length, noise.release);
        if (t > noise.attack && env < kSilence) break;
        state = state * 1664525u + 1013904223u;
        // The top 24 bits become a value in [-1, 1); the low bits of such a generator repeat after
        // short periods.
        const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        // Kept below half the sample rate, where the tangent below would shoot up to infinity.
        const double cutoff = std::min(Glide(noise.cutoffHz, noise.endCutoffHz, t, noise.glideSeconds), rate_ * 0.45);
        const double g = std::tan(kPi * cutoff / rate_);
        // High, band and low outputs depend on each other within the same sample; this solves for
        // high first, and the other two follow. `band` and `low` hold the integrator states
        // between samples.
        const double high = (white - (damping + g) * band - low) / (1.0 + g * (damping + g));
        const double bandOut = g * high + band;
        const double lowOut = g * bandOut + low;
        band = g * high + bandOut;
        low = g * bandOut + lowOut;
        // The band output peaks at the Q, so multiplying by `damping` (1/Q) brings the centre back
        // to unit gain.
        const double value = noise.filter == Filter::LowPass    ? lowOut
                             : noise.filter == Filter::HighPass ? high
                                                                : bandOut * damping;
        mix(start + i, value * env * noise.gain);
    }
}

void Synth::addRoom(const Room& room) {
    constexpr std::array<double, 4> combSeconds{0.0297, 0.0371, 0.0411, 0.0437};
    constexpr std::array<double, 2> allPassSeconds{0.005, 0.0017};
    // At least one sample, because the delay lines take their position modulo their size.
    auto samples = [&](double seconds) { return std::max<std::size_t>(1, static_cast<std::size_t>(seconds * room.size * rate_)); };
    std::array<Comb, 4> combs;
    for (std::size_t i = 0; i < combs.size(); ++i) {
        combs[i].line.assign(samples(combSeconds[i]), 0.0f);
        // Gain per trip so that the trips within `room.seconds` add up to -60 dB. For 0.0297 s,
        // size 1 and 0.8 s it is about 0.774, over some 27 trips.
        combs[i].feedback = std::pow(10.0, -3.0 * combSeconds[i] * room.size / room.seconds);
    }
    std::array<AllPass, 2> allPasses;
    for (std::size_t i = 0; i < allPasses.size(); ++i) allPasses[i].line.assign(samples(allPassSeconds[i]), 0.0f);
    const std::vector<float> dry = out_;
    // A loop's tail runs round twice: the second pass starts with what the end left ringing.
    const int passes = looping_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < dry.size(); ++i) {
            double tail = 0.0;
            for (Comb& comb : combs) tail += comb.run(dry[i]);
            for (AllPass& allPass : allPasses) tail = allPass.run(tail);
            // Only the last pass writes; an earlier one just fills the delay lines. The 0.25
            // averages the four combs.
            if (pass == passes - 1) out_[i] = static_cast<float>(dry[i] + room.wet * 0.25 * tail);
        }
}

void Synth::normalise(double peakDb) {
    float peak = 0.0f;
    for (float s : out_) peak = std::max(peak, std::fabs(s));
    // A silent buffer has no peak to divide by and stays as it is.
    if (peak <= 0.0f) return;
    const double scale = std::pow(10.0, peakDb / 20.0) / peak;
    for (float& s : out_) s = static_cast<float>(s * scale);
}

void Synth::fadeOutEnd(double seconds) {
    const size_t count = std::min(out_.size(), static_cast<size_t>(seconds * rate_));
    // Counts back from the end, so the very last sample is multiplied by 0.
    for (size_t i = 0; i < count; ++i) out_[out_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
}
