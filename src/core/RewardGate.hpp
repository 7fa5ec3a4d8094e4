#pragma once
// The one gate of the rewarded offers (coin bonus, free roll, triple claim, revive). Nothing
// stands behind an offer but its rule (rewards.json): after a take it waits for seconds of play,
// won levels or the next day. What is left of each wait is stored under its own preference key,
// "RewardOffers", beside the saved record, so a restart does not refill an offer.
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "core/content/RewardRules.hpp"

namespace rt {
class Preferences;
}

class RewardGate {
public:
    static constexpr const char* kKey = "RewardOffers";

    RewardRules rules;
    // Today's date as "YYYY-MM-DD" (UTC); tests set a fixed day.
    std::function<std::string()> today;

    RewardGate();

    bool Available(RewardOffer offer) const;
    // Takes the offer when it is available and stores the new wait; false otherwise.
    bool Take(RewardOffer offer);
    // The wait of an offer that is not available, as a player reads it: "READY IN 4:59",
    // "READY IN 2 WINS", "READY TOMORROW"; empty when available.
    std::string WaitText(RewardOffer offer) const;
    float SecondsLeft(RewardOffer offer) const { return State(offer).secondsLeft; }

    // Seconds of play go by.
    void AdvancePlay(float seconds);
    // A level was won.
    void OnVictory();

    // Reads the stored availability; missing or unusable text leaves every offer available as
    // far as nothing is stored, and an unusable text is reported on `err` and replaced.
    void Load(rt::Preferences& prefs, std::ostream& err);
    // Stages the availability under kKey; the record's next save writes it to disk with it.
    void Store(rt::Preferences& prefs) const;

private:
    struct OfferState {
        float secondsLeft = 0.0f;
        int32_t winsLeft = 0;
        std::string day;
        int32_t takenOnDay = 0;
    };
    OfferState& State(RewardOffer offer) { return states_[static_cast<std::size_t>(offer)]; }
    const OfferState& State(RewardOffer offer) const { return states_[static_cast<std::size_t>(offer)]; }
    bool CappedToday(RewardOffer offer) const;

    std::array<OfferState, kRewardOfferCount> states_{};
};
