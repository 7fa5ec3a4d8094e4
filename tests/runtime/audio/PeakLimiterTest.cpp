#include "runtime/audio/PeakLimiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kCeilingDb = -1.2;
constexpr double kLookAhead = 0.002;
constexpr double kRelease = 0.08;
constexpr double kTau = 6.283185307179586;

rt::PeakLimiter Limiter(int channels = 1) { return rt::PeakLimiter(kRate, channels, kCeilingDb, kLookAhead, kRelease); }

std::vector<float> Sine(double hz, double amplitude, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(amplitude * std::sin(kTau * hz * static_cast<double>(i) / kRate));
    return out;
}

std::vector<float> Then(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = ~std::size_t{0}) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

double Db(double amplitude) { return 20.0 * std::log10(amplitude); }

TEST(PeakLimiterTest, AMixUnderTheCeilingPassesUnchangedOnlyDelayed) {
    rt::PeakLimiter limiter = Limiter();
    const std::vector<float> in = Sine(440, 0.8, 0.2);  // -1.9 dBFS: under the ceiling
    std::vector<float> out = in;
    limiter.process(out.data(), out.size());
    const std::size_t delay = limiter.lookAheadFrames();
    EXPECT_EQ(delay, 88u);
    for (std::size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    for (std::size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << i;
}

// Whatever arrives, nothing leaves above the ceiling.
TEST(PeakLimiterTest, NothingPassesTheCeiling) {
    struct Case {
        std::string name;
        std::vector<float> in;
    };
    std::vector<float> spike(4000, 0.1f);
    spike[2000] = 4.0f;
    std::vector<float> step(2000, 0.0f);
    step.resize(6000, 2.0f);
    const Case cases[] = {
        {"a loud tone", Sine(220, 2.0, 0.3)},
        {"a single-sample spike", spike},
        {"silence then full blast", step},
        {"three tones piled up", [] {
             std::vector<float> pile = Sine(180, 0.7, 0.4);
             const std::vector<float> b = Sine(950, 0.7, 0.4), c = Sine(3100, 0.7, 0.4);
             for (std::size_t i = 0; i < pile.size(); ++i) pile[i] += b[i] + c[i];
             return pile;
         }()},
    };
    const float ceiling = static_cast<float>(std::pow(10.0, kCeilingDb / 20.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::PeakLimiter limiter = Limiter();
        std::vector<float> out = c.in;
        out.resize(out.size() + limiter.lookAheadFrames(), 0.0f);  // let the delay empty
        limiter.process(out.data(), out.size());
        EXPECT_LE(Peak(out), ceiling * 1.0001f);
        EXPECT_GT(Peak(out), ceiling * 0.9f);  // limited, not crushed
    }
}

// The gain eases down before a peak and back up after it: a loud tone comes out at the ceiling,
// and a quiet tone after it returns to its own level within a few release times.
TEST(PeakLimiterTest, TheGainRecoversAfterTheLoudPart) {
    rt::PeakLimiter limiter = Limiter();
    const std::vector<float> quiet = Sine(440, 0.3, 0.6);
    std::vector<float> out = Then(Sine(440, 3.0, 0.3), quiet);
    limiter.process(out.data(), out.size());
    const std::size_t loudEnd = static_cast<std::size_t>(0.3 * kRate) + limiter.lookAheadFrames();
    EXPECT_NEAR(Db(Peak(out, loudEnd - 4410, loudEnd)), kCeilingDb, 0.3);
    // Right after the loud part the quiet tone is still held down...
    EXPECT_LT(Peak(out, loudEnd, loudEnd + 441), 0.3f * 0.5f);
    // ...and half a second later it is back at its own level.
    EXPECT_NEAR(Peak(out, loudEnd + static_cast<std::size_t>(0.5 * kRate), out.size()), 0.3f, 0.003f);
}

// Both channels get the same gain, so a sound keeps its place between the speakers, and the
// state carries from one buffer to the next: cut into device-sized buffers, the output is the same.
TEST(PeakLimiterTest, ChannelsShareOneGainAndBuffersJoin) {
    const std::vector<float> left = Sine(300, 2.5, 0.2), right = Sine(300, 0.5, 0.2);
    std::vector<float> frames;
    for (std::size_t i = 0; i < left.size(); ++i) {
        frames.push_back(left[i]);
        frames.push_back(right[i]);
    }
    std::vector<float> whole = frames;
    rt::PeakLimiter once = Limiter(2);
    once.process(whole.data(), whole.size() / 2);
    for (std::size_t i = 0; i < whole.size(); i += 2)
        if (std::fabs(whole[i]) > 0.05f) {
            ASSERT_NEAR(whole[i] / whole[i + 1], 5.0f, 0.01f) << i;
        }

    std::vector<float> cut = frames;
    rt::PeakLimiter buffered = Limiter(2);
    for (std::size_t at = 0, size = 1; at < cut.size() / 2; at += size, size = size * 2 + 7) {
        size = std::min(size, cut.size() / 2 - at);
        buffered.process(cut.data() + at * 2, size);
    }
    EXPECT_EQ(cut, whole);
}

}  // namespace
