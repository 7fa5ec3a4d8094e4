#pragma once
// When each rewarded offer may be taken (rewards.json). A rule of 0 does not limit.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

enum class RewardOffer { CoinBonus, FreeRoll, TripleClaim, Revive };
inline constexpr std::size_t kRewardOfferCount = 4;
// The offer's name in rewards.json and in the stored availability.
std::string_view RewardOfferName(RewardOffer offer);

struct RewardRule {
    float cooldownSeconds = 0.0f;  // seconds of play after taking it before it is offered again
    int32_t dailyCap = 0;          // takes per calendar day (UTC)
    int32_t winsBetween = 0;       // won levels after taking it before it is offered again
};

struct RewardRules {
    std::array<RewardRule, kRewardOfferCount> offers{};
    const RewardRule& Of(RewardOffer offer) const { return offers[static_cast<std::size_t>(offer)]; }
    // Reads rewards.json; a bad file throws a ContentError naming the file and the field.
    static RewardRules Load(const std::filesystem::path& dir);
};
