/*
 * Checks when a reward offer may be taken again, how its wait is worded, and how waits and rules
 * are read from storage. Play time, victories and the date are all fed in by the tests, so no real
 * waiting is involved. Taking an offer starts its waits, then AdvancePlay, OnVictory or a new day
 * lifts them. Each test has its own folder for preferences and rules files.
 */
#include "core/RewardGate.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempFolder.hpp"
#include "core/content/ContentError.hpp"
#include "runtime/Preferences.hpp"

namespace {

class RewardGateTest : public ::testing::Test {
protected:
    RewardGateTest() : dir_(MakeTempFolder("reward_gate")) {
        // The values are cooldown in seconds, takes per day and wins to sit out. A zero switches
        // that limit off, so this offer ignores wins and the next one has neither cooldown nor
        // daily cap.
        gate.rules.offers[static_cast<size_t>(RewardOffer::CoinBonus)] = {300.0f, 2, 0};
        gate.rules.offers[static_cast<size_t>(RewardOffer::TripleClaim)] = {0.0f, 0, 2};
        // The gate asks for the date through this function, so assigning to day moves it to
        // another day at once.
        gate.today = [this] { return day; };
    }
    ~RewardGateTest() override { std::filesystem::remove_all(dir_); }
    // Each call opens the same folder anew, so only saved values carry over from one call to the
    // next.
    std::unique_ptr<rt::Preferences> Prefs() {
        auto prefs = rt::Preferences::Open(dir_, log);
        EXPECT_NE(prefs, nullptr) << log.str();
        return prefs;
    }

    std::filesystem::path dir_;
    std::ostringstream log;
    std::string day = "2026-12-26";
    RewardGate gate;
};

TEST_F(RewardGateTest, CooldownDailyCapAndWinsEachHoldAnOfferBack) {
    ASSERT_TRUE(gate.Take(RewardOffer::CoinBonus));
    EXPECT_FALSE(gate.Take(RewardOffer::CoinBonus)) << "a second take within the cooldown pays nothing";
    EXPECT_EQ(gate.WaitText(RewardOffer::CoinBonus), "READY IN 5:00");
    gate.AdvancePlay(240.5f);
    // 300 - 240.5 leaves 59.5 s, shown as 60 s.
    EXPECT_EQ(gate.WaitText(RewardOffer::CoinBonus), "READY IN 1:00") << "whole seconds, rounded up";
    gate.AdvancePlay(60.0f);
    ASSERT_TRUE(gate.Take(RewardOffer::CoinBonus)) << "ready again after 300 s of play";
    // Runs the second cooldown out completely, so the daily cap is the only limit left to hold the
    // offer back.
    gate.AdvancePlay(300.0f);
    EXPECT_FALSE(gate.Available(RewardOffer::CoinBonus)) << "two takes a day";
    EXPECT_EQ(gate.WaitText(RewardOffer::CoinBonus), "READY TOMORROW");
    day = "2026-12-27";
    EXPECT_TRUE(gate.Available(RewardOffer::CoinBonus));

    ASSERT_TRUE(gate.Take(RewardOffer::TripleClaim));
    // With 2 wins to sit out, a take sets the count to 3: the first victory leaves 2, the second
    // leaves 1, and the third frees the offer.
    const char* waits[] = {"READY IN 2 WINS", "READY NEXT WIN", ""};
    for (const char* wait : waits) {
        gate.OnVictory();
        EXPECT_EQ(gate.WaitText(RewardOffer::TripleClaim), wait);
    }
    EXPECT_TRUE(gate.Available(RewardOffer::Revive)) << "an offer without rules is always on";
}

TEST_F(RewardGateTest, TheWaitsSurviveARestartAndBadStoredTextStartsOver) {
    gate.Take(RewardOffer::CoinBonus);
    gate.Take(RewardOffer::TripleClaim);
    gate.AdvancePlay(100.0f);
    {
        auto prefs = Prefs();
        gate.Store(*prefs);
        ASSERT_TRUE(prefs->Save());
    }
    // A new gate with the same rules and date stands in for the next run; its waits can come only
    // from the stored text.
    RewardGate restarted;
    restarted.rules = gate.rules;
    restarted.today = gate.today;
    restarted.Load(*Prefs(), log);
    // 300 - 100 = 200 s, which is 3:20.
    EXPECT_EQ(restarted.WaitText(RewardOffer::CoinBonus), "READY IN 3:20");
    EXPECT_EQ(restarted.WaitText(RewardOffer::TripleClaim), "READY IN 3 WINS");

    struct Case {
        const char* name;
        const char* stored;
        bool warned;
        float secondsLeft;
    };
    // Text that is not a JSON object is warned about, while a bad number inside one is corrected
    // silently: below 0 or of the wrong type becomes 0, and too large is cut to 86400 s, one day.
    const Case cases[] = {
        {"not JSON", "{{", true, 0.0f},
        {"not an object", "[1]", true, 0.0f},
        {"a negative wait", R"({"coinBonus": {"secondsLeft": -50}})", false, 0.0f},
        {"an endless wait", R"({"coinBonus": {"secondsLeft": 1e30}})", false, 86400.0f},
        {"a wait of the wrong type", R"({"coinBonus": {"secondsLeft": "soon"}})", false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefs = Prefs();
        prefs->SetString(RewardGate::kKey, c.stored);
        std::ostringstream err;
        // The same gate is loaded again in each case, so the 200 s left from above must be
        // replaced, not kept.
        restarted.Load(*prefs, err);
        EXPECT_EQ(!err.str().empty(), c.warned) << err.str();
        EXPECT_FLOAT_EQ(restarted.SecondsLeft(RewardOffer::CoinBonus), c.secondsLeft);
    }
}

TEST_F(RewardGateTest, ABadRulesFileNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A value out of range, an unknown field name and a missing offer, in that order.
    const Case cases[] = {
        {R"({"coinBonus": {"cooldownSeconds": -1}, "freeRoll": {}, "tripleClaim": {}, "revive": {}})",
         "coinBonus.cooldownSeconds"},
        {R"({"coinBonus": {"cooldown": 1}, "freeRoll": {}, "tripleClaim": {}, "revive": {}})", "cooldown"},
        {R"({"freeRoll": {}, "tripleClaim": {}, "revive": {}})", "coinBonus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the rules are loaded.
        std::ofstream(dir_ / "rewards.json") << c.text;
        try {
            RewardRules::Load(dir_);
            // Reached only when loading did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("rewards.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
