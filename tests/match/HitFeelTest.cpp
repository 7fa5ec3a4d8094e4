// A shove as the player feels and sees it, on top of its forces: game time stands still for the
// tuned moment of real time and then runs on, the view jolts harder for a harder shove, the hit
// bot squashes and rebounds, and a shoved bot going over the edge trails a streak (one that drops
// with its tile does not) and is heard whooshing down.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "audio/AudioData.hpp"
#include "audio/AudioScene.hpp"
#include "match/FallStreak.hpp"
#include "match/HitFeel.hpp"
#include "match/MatchFixture.hpp"
#include "match/SquashAndStretch.hpp"
#include "runtime/audio/RecordingAudioBackend.hpp"
#include "runtime/render/FollowCamera.hpp"
#include "runtime/render/MeshRenderer.hpp"

namespace {

using match_test::ContentFolder;
using match_test::MatchWorld;

// A started match on a 3x3 arena with one bot standing still on the tile right of the player's.
struct ShoveMatch {
    MatchWorld w;
    Bot* bot = nullptr;

    explicit ShoveMatch(const std::function<void(ContentFolder&)>& patch = {})
        : w(21, [&](ContentFolder& f) {
              f.AllLevels("SQUARE_3X3", 1);
              if (patch) patch(f);
          }) {
        w.Build(1);
        w.NoVictory();
        w.Start();
        w.Step();
        bot = w.bots().front();
        const glm::vec3 standAt(3.2f, 0.0f, 0.0f);
        bot->transform().setPosition(standAt);
        bot->SetDestination(standAt);
        w.RunFor(0.2);
    }
    rt::Time& time() { return w.runtime().time(); }
    // A shove of `strength` run on the player, from `from` (world) toward the bot.
    void Shove(float strength, glm::vec3 from) {
        const glm::vec3 at = bot->transform().position();
        w.player().startSequence(bot->Hit(strength, from, 0.1f, at));
    }
    void ShoveFromAbove(float strength) { Shove(strength, bot->transform().position() + glm::vec3(-0.5f, 2.5f, 0.0f)); }
    rt::FollowCamera& camera() { return *w.gc().vCamFT; }
    // The largest jolt of the view over the next `seconds` of real time.
    float LargestJolt(double seconds) {
        float largest = 0.0f;
        const double until = time().realtime + seconds;
        while (time().realtime < until) {
            w.Step();
            largest = std::max(largest, glm::length(camera().shakeOffset()));
        }
        return largest;
    }
};

}  // namespace

TEST(HitFeel, GameTimeStandsStillForTheTunedRealTimeThenRunsOn) {
    for (const float stop : {0.05f, 0.065f, 0.08f}) {
        SCOPED_TRACE(stop);
        ShoveMatch m([stop](ContentFolder& f) { f.Patch("match.json", [stop](nlohmann::json& j) { j["hitFeel"]["hitStopSeconds"] = stop; }); });
        const double gameAt = m.time().time, realAt = m.time().realtime;
        m.ShoveFromAbove(8.0f);
        EXPECT_EQ(m.time().timeScale, 0.0f) << "the freeze starts with the hit";
        while (m.time().timeScale == 0.0f && m.time().realtime - realAt < 1.0) m.w.Step();
        const double frozen = m.time().realtime - realAt;
        EXPECT_GE(frozen, stop - 1e-4);
        EXPECT_LT(frozen, stop + m.w.frame() + 1e-4);
        EXPECT_NEAR(m.time().time, gameAt, 1e-9) << "no game time passed in the freeze";
        EXPECT_EQ(m.time().timeScale, 1.0f);
        m.w.Step();
        EXPECT_NEAR(m.time().time - gameAt, m.w.frame(), 1e-6) << "game time runs on";
    }
}

TEST(HitFeel, AHitDuringTheFreezeStartsItOverAndItStillEnds) {
    ShoveMatch m;
    const float stop = m.w.data().settings.hitFeel.hitStopSeconds;
    m.ShoveFromAbove(8.0f);
    m.w.Step();
    m.w.gc().hitFeel->Play(8.0f);  // a second bot hit in the same moment
    const double realAt = m.time().realtime;
    while (m.time().timeScale == 0.0f && m.time().realtime - realAt < 1.0) m.w.Step();
    EXPECT_LT(m.time().realtime - realAt, stop + m.w.frame() + 1e-4);
    EXPECT_EQ(m.time().timeScale, 1.0f);
}

TEST(HitFeel, AHarderShoveJoltsTheViewHarderUpToTheLimit) {
    const HitFeelSettings tuned = ShoveMatch().w.data().settings.hitFeel;
    struct Case {
        float strength;
        float jolt;  // the largest jolt expected
    };
    const Case cases[] = {
        {4.0f, std::min(tuned.maxShake, 4.0f * tuned.shakePerStrength)},
        {17.0f, std::min(tuned.maxShake, 17.0f * tuned.shakePerStrength)},
        {200.0f, tuned.maxShake},
    };
    float previous = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        ShoveMatch m;
        m.ShoveFromAbove(c.strength);
        const float largest = m.LargestJolt(tuned.shakeSeconds);
        EXPECT_LE(largest, c.jolt * 1.2f);
        EXPECT_GE(largest, c.jolt * 0.5f);
        EXPECT_GT(largest, previous);
        previous = largest;
        EXPECT_EQ(m.camera().shakeOffset(), glm::vec3(0.0f)) << "the jolt has died away";
    }
}

TEST(HitFeel, TheHitBotSquashesAndReboundsToItsOwnShape) {
    ShoveMatch m;
    std::vector<rt::MeshRenderer*> parts;
    m.bot->gameObject().getComponentsInChildren(parts);
    rt::MeshRenderer* body = nullptr;
    for (rt::MeshRenderer* p : parts)
        if (&p->gameObject() != &m.bot->gameObject() && p->gameObject().activeInHierarchy()) body = p;
    ASSERT_NE(body, nullptr);
    const glm::vec3 rest = body->transform().localScale();
    m.ShoveFromAbove(8.0f);
    m.w.Step();
    EXPECT_LT(body->transform().localScale().y, rest.y * 0.8f) << "squashed flat, held through the freeze";
    EXPECT_GT(body->transform().localScale().x, rest.x) << "and wider";
    m.w.RunFor(m.w.data().settings.hitFeel.squashSeconds + 0.1);
    EXPECT_FALSE(m.bot->squash->Playing());
    EXPECT_EQ(body->transform().localScale(), rest);
}

TEST(FallStreak, AShovedBotGoingOverTheEdgeTrailsAStreakWithAWhooshAndADroppedOneDoesNot) {
    struct Case {
        const char* what;
        bool shoved;
    };
    for (const Case& c : {Case{"shoved off", true}, Case{"dropped with no shove", false}}) {
        SCOPED_TRACE(c.what);
        ShoveMatch m;
        rt::RecordingAudioBackend heard{4096};
        m.w.runtime().audio().setBackend(&heard);
        BuildAudio(m.w.runtime(), AudioData::Load(m.w.contentDir()));
        FallStreak& streak = *m.bot->gameObject().getComponent<FallStreak>();
        if (c.shoved) {
            m.Shove(60.0f, {0.0f, 0.3f, 0.0f});
        } else {
            m.w.DropIntoVoid(m.bot->gameObject());
        }
        bool streaked = false;
        int shown = 0;
        m.w.RunUntil([&] {
            if (m.w.bots().empty()) return true;
            streaked = streaked || streak.Streaking();
            shown = 0;
            for (rt::Transform* child : m.bot->transform().children())
                if (child->gameObject().name.rfind("Streak", 0) == 0 && child->gameObject().activeSelf()) ++shown;
            return streaked && shown > 1;
        }, 4.0);
        EXPECT_EQ(streaked, c.shoved);
        if (c.shoved) {
            EXPECT_GT(shown, 1) << "puffs trail behind the bot";
        }
        const std::vector<std::string> effects = heard.effects();
        EXPECT_EQ(std::count(effects.begin(), effects.end(), "whoosh"), c.shoved ? 1 : 0);
        m.w.runtime().audio().setBackend(nullptr);
    }
}
