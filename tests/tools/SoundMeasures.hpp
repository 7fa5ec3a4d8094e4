#pragma once
// Measures of the game's sounds for the tests: peaks, how much of a sound's energy lies above a
// frequency, and how soon a looping track repeats itself.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound_measures {

using Complex = std::complex<double>;

// In-place radix-2 transform; the size must be a power of two.
inline void Fft(std::vector<Complex>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * 3.14159265358979323846 / static_cast<double>(len);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w(1.0, 0.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const Complex u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

inline std::size_t PowerOfTwoAtLeast(std::size_t n) {
    std::size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

inline double PeakDb(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

// The share (0 to 1) of the sound's energy above `hz`.
inline double EnergyShareAbove(const std::vector<int16_t>& samples, int sampleRate, double hz) {
    std::vector<Complex> a(PowerOfTwoAtLeast(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i) a[i] = samples[i];
    Fft(a);
    double above = 0.0, total = 0.0;
    for (std::size_t k = 1; k < a.size() / 2; ++k) {
        const double energy = std::norm(a[k]);
        total += energy;
        if (static_cast<double>(k) * sampleRate / static_cast<double>(a.size()) > hz) above += energy;
    }
    return total > 0.0 ? above / total : 0.0;
}

// A looping track as a row of frames, each the loudness (dB) of a set of frequency bands over the
// `smoothSeconds` around it (long enough that a repeat a few milliseconds off the frame grid
// still matches).
struct Fingerprint {
    double frameSeconds = 0.0;
    std::size_t bands = 0;
    std::vector<double> levels;  // frame after frame, `bands` values each
    std::size_t frames() const { return bands ? levels.size() / bands : 0; }
};

inline Fingerprint FingerprintOfLoop(const std::vector<int16_t>& samples, int sampleRate, double frameSeconds = 0.0125,
                                     double smoothSeconds = 0.2) {
    constexpr std::size_t kBands = 16;
    constexpr double kLowHz = 60.0;
    const double highHz = std::min(10000.0, sampleRate * 0.45);
    const std::size_t window = PowerOfTwoAtLeast(static_cast<std::size_t>(0.045 * sampleRate));
    const std::size_t hop = static_cast<std::size_t>(frameSeconds * sampleRate);
    Fingerprint print{static_cast<double>(hop) / sampleRate, kBands, {}};
    const std::size_t n = samples.size();
    std::vector<Complex> a(window);
    std::vector<double> power;
    for (std::size_t start = 0; start + hop <= n; start += hop) {
        for (std::size_t i = 0; i < window; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * static_cast<double>(i) / window);
            a[i] = hann * samples[(start + i) % n];  // the loop runs on past its end
        }
        Fft(a);
        std::vector<double> band(kBands, 0.0);
        for (std::size_t k = 1; k < window / 2; ++k) {
            const double hz = static_cast<double>(k) * sampleRate / static_cast<double>(window);
            if (hz < kLowHz || hz >= highHz) continue;
            const std::size_t b = static_cast<std::size_t>(std::log(hz / kLowHz) / std::log(highHz / kLowHz) * kBands);
            band[std::min(b, kBands - 1)] += std::norm(a[k]);
        }
        power.insert(power.end(), band.begin(), band.end());
    }
    const std::size_t frames = power.size() / kBands;
    if (frames == 0) return print;
    const std::size_t reach = static_cast<std::size_t>(smoothSeconds / print.frameSeconds / 2);
    print.levels.resize(power.size());
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t k = 0; k < kBands; ++k) {
            double sum = 0.0;
            for (std::size_t d = 0; d <= 2 * reach; ++d) sum += power[((f + frames + d - reach) % frames) * kBands + k];
            print.levels[f * kBands + k] = 10.0 * std::log10(sum);
        }
    // Bands more than 50 dB under the loudest moment count as silent, whatever rounding left there.
    const double floor = *std::max_element(print.levels.begin(), print.levels.end()) - 50.0;
    for (double& level : print.levels) level = std::max(level, floor);
    return print;
}

// The shortest time, from `minSeconds` to `maxSeconds`, after which some `spanSeconds` of the
// loop are heard again: the band levels of the stretch and of its repeat differ by less than
// `toleranceDb` on average. 0 when nothing repeats that soon.
inline double ShortestRepeatSeconds(const Fingerprint& print, double minSeconds, double maxSeconds, double spanSeconds,
                                    double toleranceDb) {
    const std::size_t frames = print.frames();
    if (frames == 0) return 0.0;
    const std::size_t span = static_cast<std::size_t>(spanSeconds / print.frameSeconds);
    const std::size_t first = std::max<std::size_t>(1, static_cast<std::size_t>(minSeconds / print.frameSeconds));
    const std::size_t last = std::min(frames - 1, static_cast<std::size_t>(maxSeconds / print.frameSeconds));
    std::vector<double> difference(frames);
    for (std::size_t lag = first; lag <= last; ++lag) {
        for (std::size_t f = 0; f < frames; ++f) {
            const double* a = &print.levels[f * print.bands];
            const double* b = &print.levels[((f + lag) % frames) * print.bands];
            double sum = 0.0;
            for (std::size_t k = 0; k < print.bands; ++k) sum += std::fabs(a[k] - b[k]);
            difference[f] = sum / static_cast<double>(print.bands);
        }
        double window = 0.0;
        for (std::size_t f = 0; f < span; ++f) window += difference[f % frames];
        for (std::size_t f = 0; f < frames; ++f) {
            if (window / static_cast<double>(span) < toleranceDb) return static_cast<double>(lag) * print.frameSeconds;
            window += difference[(f + span) % frames] - difference[f];
        }
    }
    return 0.0;
}

}  // namespace sound_measures
