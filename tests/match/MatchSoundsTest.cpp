// The match's own sounds, heard through the recording backend while a match runs at the game's
// frame time.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MatchFixture.hpp"
#include "audio/AudioData.hpp"
#include "audio/AudioScene.hpp"
#include "runtime/audio/RecordingAudioBackend.hpp"

namespace {

using namespace match_test;

constexpr float kGameFrame = 1.0f / 60.0f;

class MatchSoundsTest : public ::testing::Test {
protected:
    MatchSoundsTest() {
        world_.runtime().audio().setBackend(&backend_);
        BuildAudio(world_.runtime(), AudioData::Load(world_.contentDir()));
    }
    ~MatchSoundsTest() override { world_.runtime().audio().setBackend(nullptr); }

    // Steps at the game's frame time until the match clock reaches `t`, noting each effect
    // with the match time it was played at.
    void RunUntil(double t) {
        while (world_.SinceStart() + 1e-6 < t) Step();
    }
    void Step() {
        world_.runtime().step(kGameFrame);
        Collect();
    }
    // Notes the effects played since the last look.
    void Collect() {
        const std::vector<std::string> now = backend_.effects();
        for (size_t i = heard_.size(); i < now.size(); ++i) heard_.emplace_back(now[i], world_.SinceStart());
    }
    double HeardAt(const std::string& effect) const {
        for (const auto& [name, at] : heard_)
            if (name == effect) return at;
        return -1.0;
    }

    rt::RecordingAudioBackend backend_{4096};
    MatchWorld world_{5};
    std::vector<std::pair<std::string, double>> heard_;
};

TEST_F(MatchSoundsTest, TheCountdownTicksUpToTheDropAndTheMatchHasItsOwnMusic) {
    world_.Build(1);
    world_.NoVictory();
    EXPECT_EQ(backend_.musicClip(), "music_menu");
    world_.Start();
    RunUntil(7.0);

    const double three = HeardAt("countdown_3");
    ASSERT_GT(three, 0.0);
    EXPECT_NEAR(HeardAt("countdown_2") - three, 1.0, 0.05);
    EXPECT_NEAR(HeardAt("countdown_1") - three, 2.0, 0.05);
    EXPECT_NEAR(HeardAt("tiles_drop") - three, 3.0, 0.05);
    EXPECT_EQ(backend_.musicClip(), "music_match");
}

TEST_F(MatchSoundsTest, AShoveAKillAndTheEndOfTheMatchAreHeard) {
    world_.Build(1);
    world_.Start();
    RunUntil(0.5);
    Bot* bot = world_.bots().front();
    const glm::vec3 at = bot->transform().position();
    world_.player().startSequence(bot->Hit(8.0f, at + glm::vec3(-0.5f, 2.5f, 0.0f), 0.0f, at));
    world_.gc().IncreasePlayerSize();
    Collect();
    world_.DropIntoVoid(world_.player().gameObject());
    for (int frame = 0; frame < 240 && HeardAt("defeat") < 0.0; ++frame) Step();
    for (int frame = 0; frame < 60; ++frame) Step();  // the music's fade back

    EXPECT_GE(HeardAt("shove"), 0.0);
    EXPECT_GE(HeardAt("kill"), 0.0);
    EXPECT_GE(HeardAt("defeat"), 0.0);
    EXPECT_LT(HeardAt("victory"), 0.0);
    EXPECT_EQ(backend_.musicClip(), "music_menu");
}

}  // namespace
