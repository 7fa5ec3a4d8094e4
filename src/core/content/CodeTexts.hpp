#pragma once
// The string table's keys that the game's code writes into the interface, with the placeholders
// each text must hold. strings/en.json must give every one of them, with exactly these
// placeholders; other languages may leave any out (English is shown) and use no others.
#include <array>
#include <string_view>

struct CodeText {
    std::string_view key;
    std::string_view placeholders;  // names separated by spaces, "" for none
};

namespace code_text {
inline constexpr std::string_view kLevelTitle = "level_title";        // main and play screens
inline constexpr std::string_view kLevelResult = "level_result";      // victory and defeat screens
inline constexpr std::string_view kClaim = "claim_amount";            // the victory's single claim
inline constexpr std::string_view kClaimTriple = "claim_triple";
inline constexpr std::string_view kGiftReady = "gift_ready";          // the gift's badge once ready
inline constexpr std::string_view kGiftReadyIn = "gift_ready_in";     // a press before it is
inline constexpr std::string_view kShopBonus = "shop_bonus_amount";   // the shop's coin bonus button
inline constexpr std::string_view kOfferTomorrow = "offer_ready_tomorrow";
inline constexpr std::string_view kOfferNextWin = "offer_ready_next_win";
inline constexpr std::string_view kOfferInWins = "offer_ready_in_wins";
inline constexpr std::string_view kOfferInTime = "offer_ready_in_time";
inline constexpr std::string_view kSaveFailed = "save_failed";
inline constexpr std::string_view kKillOne = "kill_one";              // the match's kill notice
inline constexpr std::string_view kKillMany = "kill_many";
inline constexpr std::string_view kKillAll = "kill_all";              // every badge's count reached
}  // namespace code_text

inline constexpr std::array<CodeText, 15> kCodeTexts{{
    {code_text::kLevelTitle, "level"},
    {code_text::kLevelResult, "level"},
    {code_text::kClaim, "amount"},
    {code_text::kClaimTriple, ""},
    {code_text::kGiftReady, ""},
    {code_text::kGiftReadyIn, "time"},
    {code_text::kShopBonus, "amount"},
    {code_text::kOfferTomorrow, ""},
    {code_text::kOfferNextWin, ""},
    {code_text::kOfferInWins, "wins"},
    {code_text::kOfferInTime, "time"},
    {code_text::kSaveFailed, ""},
    {code_text::kKillOne, "count"},
    {code_text::kKillMany, "count"},
    {code_text::kKillAll, "count"},
}};
