/*
 * Keeps three limits per offer, a play-time wait, a count of wins and a daily tally, and lets an
 * offer be taken only when none of them blocks it. Take sets the waits from the offer's rule, and
 * AdvancePlay and OnVictory run them down. Load and Store carry this state through the preferences
 * as one JSON object keyed by offer name.
 */
#include "core/RewardGate.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <ostream>

#include "core/content/CodeTexts.hpp"
#include "core/content/StringTable.hpp"
#include "runtime/Preferences.hpp"

namespace {

// The zero padding gives ten characters, the length Load requires of a stored day.
std::string UtcToday() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    return fmt::format("{:04}-{:02}-{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

constexpr std::array<RewardOffer, kRewardOfferCount> kOffers{RewardOffer::CoinBonus, RewardOffer::FreeRoll,
                                                             RewardOffer::TripleClaim, RewardOffer::Revive};
// A stored wait longer than any rule allows is cut to this (a hand-edited or damaged value).
constexpr float kLongestStoredWait = 24.0f * 3600.0f;
constexpr int32_t kMostStoredWins = 1000;

}  // namespace

RewardGate::RewardGate() : today(UtcToday) {}

// The tally counts only while its stored day equals today's, so a new date lifts the cap without a
// reset. A dailyCap of 0 or less means no cap.
bool RewardGate::CappedToday(RewardOffer offer) const {
    const RewardRule& rule = rules.Of(offer);
    const OfferState& s = State(offer);
    return rule.dailyCap > 0 && s.day == today() && s.takenOnDay >= rule.dailyCap;
}

bool RewardGate::Available(RewardOffer offer) const {
    const OfferState& s = State(offer);
    return s.secondsLeft <= 0.0f && s.winsLeft <= 0 && !CappedToday(offer);
}

bool RewardGate::Take(RewardOffer offer) {
    if (!Available(offer)) return false;
    const RewardRule& rule = rules.Of(offer);
    OfferState& s = State(offer);
    s.secondsLeft = rule.cooldownSeconds;
    // The opening of the next victory screen counts its win before it looks: one more, so that
    // `winsBetween` victories go by without the offer.
    s.winsLeft = rule.winsBetween > 0 ? rule.winsBetween + 1 : 0;
    // Read once, so the comparison and the stored day agree even if midnight passes in between.
    const std::string day = today();
    s.takenOnDay = s.day == day ? s.takenOnDay + 1 : 1;
    s.day = day;
    return true;
}

std::string RewardGate::WaitText(RewardOffer offer) const {
    if (Available(offer)) return {};
    const OfferState& s = State(offer);
    const StringTable& texts = StringTable::Game();
    // Tested first, because an offer at its cap stays closed even after its other waits run out.
    if (CappedToday(offer)) return texts.Text(code_text::kOfferTomorrow);
    if (s.winsLeft == 1) return texts.Text(code_text::kOfferNextWin);
    if (s.winsLeft > 1) return texts.Text(code_text::kOfferInWins, {{"wins", std::to_string(s.winsLeft)}});
    // Rounded up so that a wait still running does not read 0:00; 298.2 seconds become 299 and
    // show as 4:59.
    const int seconds = static_cast<int>(std::ceil(s.secondsLeft));
    return texts.Text(code_text::kOfferInTime, {{"time", fmt::format("{}:{:02}", seconds / 60, seconds % 60)}});
}

void RewardGate::AdvancePlay(float seconds) {
    for (OfferState& s : states_) s.secondsLeft = std::max(0.0f, s.secondsLeft - seconds);
}

// With winsBetween 2, Take leaves 3; the next victories bring it to 2, 1 and 0, so the offer opens
// at the third.
void RewardGate::OnVictory() {
    for (OfferState& s : states_) s.winsLeft = std::max(0, s.winsLeft - 1);
}

void RewardGate::Load(rt::Preferences& prefs, std::ostream& err) {
    states_ = {};
    const auto text = prefs.GetString(kKey);
    if (!text) return;
    // With exceptions turned off, broken text yields a discarded value, which then fails the
    // object test.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        err << "game: saved " << kKey << " is not usable and starts over\n";
        return;
    }
    for (RewardOffer offer : kOffers) {
        const auto it = json.find(std::string(RewardOfferName(offer)));
        if (it == json.end() || !it->is_object()) continue;
        OfferState& s = State(offer);
        const nlohmann::json& o = *it;
        // Each value is kept within what a rule could have left; anything else reads as none.
        if (auto v = o.find("secondsLeft"); v != o.end() && v->is_number())
            s.secondsLeft = std::clamp(v->get<float>(), 0.0f, kLongestStoredWait);
        if (auto v = o.find("winsLeft"); v != o.end() && v->is_number_integer())
            s.winsLeft = std::clamp(v->get<int32_t>(), 0, kMostStoredWins);
        // Only the length is checked, since a day other than today's merely keeps the tally from
        // counting.
        if (auto v = o.find("day"); v != o.end() && v->is_string() && v->get<std::string>().size() == 10)
            s.day = v->get<std::string>();
        if (auto v = o.find("takenOnDay"); v != o.end() && v->is_number_integer())
            s.takenOnDay = std::clamp(v->get<int32_t>(), 0, kMostStoredWins);
    }
}

void RewardGate::Store(rt::Preferences& prefs) const {
    nlohmann::json json = nlohmann::json::object();
    for (RewardOffer offer : kOffers) {
        const OfferState& s = State(offer);
        json[std::string(RewardOfferName(offer))] = {
            {"secondsLeft", s.secondsLeft}, {"winsLeft", s.winsLeft}, {"day", s.day}, {"takenOnDay", s.takenOnDay}};
    }
    prefs.SetString(kKey, json.dump());
}
