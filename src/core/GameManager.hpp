#pragma once
// The application's root object: owns the saved record, boots the game, counts play time,
// moves from level to level and saves whenever the application is left.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/GameData.hpp"
#include "core/RewardGate.hpp"
#include "core/Singleton.hpp"
#include "core/content/ZVGameSetting.hpp"

class MatchTrace;
struct TraceField;

class GameManager : public Singleton<GameManager> {
public:
    GameData Data;
    ZVGameSetting GameSetting;
    bool claimGift = false;
    float playTime = 0.0f;
    float levelPlaytime = 0.0f;
    float rewardTime = 600.0f;
    int32_t secondToRemindComeback = 0;
    // Reaching this level number opens the rating popup.
    static constexpr int32_t kRatingLevel = 5;
    // The come-back reminder's text.
    static constexpr const char* kComebackText = "More funny challenges ahead. Play now!";
    // Where the game's trace goes (--trace); none: nothing is traced.
    MatchTrace* trace = nullptr;
    // When the rewarded offers may be taken; stored beside the record on every save.
    RewardGate Rewards;

    static bool NetworkAvailable();

    void NextLevel();
    void Retry();
    void Logout();
    void LoadGameData();
    void SetupPushNotification();
    void SetupOfflinePN();
    void UpdateGraphicSetting();

    // Every change of the coin balance goes through here: adds `amount` (negative when spent),
    // keeps the balance within 0..max and traces "coins" with `reason` (victory, triple, gift,
    // bonus, shop). Returns the change actually made. Does not save.
    // Takes a rewarded offer when its rule lets it and saves at once, so a restart cannot offer
    // it again; false when the offer is waiting.
    bool TakeReward(RewardOffer offer);
    int32_t ChangeMoney(int64_t amount, std::string_view reason);
    // Every skin unlock goes through here: marks `skin` owned in the record, which first gets
    // one entry per skin. Does not save.
    void UnlockSkin(SKIN skin);
    // Writes one trace line at the current game time when a trace is open.
    void TraceEvent(std::string_view event, std::initializer_list<TraceField> fields);

protected:
    void awake() override;  // the start-up; does not register through the base on purpose
    void onEnable() override;
    void onDestroy() override;
    void update() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    void ShowMainScreen();
};
