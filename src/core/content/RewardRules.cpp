/*
 * Turns rewards.json into a table of limits indexed by RewardOffer value. The strings from
 * RewardOfferName serve both as the allowed root members and as the keys looked up, so the two
 * cannot drift apart. A limit left out of an offer's node keeps its default of 0, which means no
 * limit.
 */
#include "core/content/RewardRules.hpp"

#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"

namespace {
constexpr std::string_view kRewardsFile = "rewards.json";
// Only offers listed here are accepted and read; the order does not matter, because each rule's
// slot comes from the enum value.
constexpr std::array<RewardOffer, kRewardOfferCount> kOffersWithRules{RewardOffer::CoinBonus, RewardOffer::FreeRoll,
                                                             RewardOffer::TripleClaim, RewardOffer::Revive};
}  // namespace

std::string_view RewardOfferName(RewardOffer offer) {
    switch (offer) {
        case RewardOffer::CoinBonus: return "coinBonus";
        case RewardOffer::FreeRoll: return "freeRoll";
        case RewardOffer::TripleClaim: return "tripleClaim";
        case RewardOffer::Revive: return "revive";
    }
    // Reached only by a value outside the enumeration, as each enumerator has its own case.
    return "";
}

RewardRules RewardRules::Load(const std::filesystem::path& dir) {
    using content_detail::JsonNode;
    const nlohmann::json json = content_detail::ReadJsonFile(dir, kRewardsFile);
    const JsonNode root(json, kRewardsFile);
    std::vector<std::string_view> names;
    for (RewardOffer offer : kOffersWithRules) names.push_back(RewardOfferName(offer));
    root.ExpectOnly(names);
    RewardRules rules;
    for (RewardOffer offer : kOffersWithRules) {
        const JsonNode node = root.At(RewardOfferName(offer));
        node.ExpectOnly({"cooldownSeconds", "dailyCap", "winsBetween"});
        // Same index as RewardRules::Of, so the enumerators must stay within 0 to
        // kRewardOfferCount - 1.
        RewardRule& rule = rules.offers[static_cast<std::size_t>(offer)];
        if (auto v = node.Find("cooldownSeconds")) {
            rule.cooldownSeconds = v->Number();
            if (rule.cooldownSeconds < 0.0f) v->Fail("must not be negative");
        }
        if (auto v = node.Find("dailyCap")) {
            rule.dailyCap = v->Integer();
            if (rule.dailyCap < 0) v->Fail("must not be negative");
        }
        if (auto v = node.Find("winsBetween")) {
            rule.winsBetween = v->Integer();
            if (rule.winsBetween < 0) v->Fail("must not be negative");
        }
    }
    return rules;
}
