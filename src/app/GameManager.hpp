#pragma once
// The application's root object: owns the saved record, boots the game, counts play time,
// moves from level to level and saves whenever the application is left.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "app/GameData.hpp"
#include "app/Singleton.hpp"
#include "app/content/ZVGameSetting.hpp"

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
    // Where the game's trace goes (--trace); none: nothing is traced.
    MatchTrace* trace = nullptr;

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
    int32_t ChangeMoney(int64_t amount, std::string_view reason);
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
