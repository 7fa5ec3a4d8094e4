#pragma once
// The application's root object: owns the saved record, boots the game, counts play time,
// moves from level to level and saves whenever the application is left.
#include "app/GameData.hpp"
#include "app/Singleton.hpp"
#include "app/content/ZVGameSetting.hpp"

class GameManager : public Singleton<GameManager> {
public:
    GameData Data;
    ZVGameSetting GameSetting;
    bool claimGift = false;
    float playTime = 0.0f;
    float levelPlaytime = 0.0f;
    float rewardTime = 600.0f;
    int32_t secondToRemindComeback = 0;

    static bool NetworkAvailable();

    void NextLevel();
    void Retry();
    void Logout();
    void LoadGameData();
    void SetupPushNotification();
    void SetupOfflinePN();
    void UpdateGraphicSetting();

protected:
    void awake() override;  // the start-up; does not register through the base on purpose
    void onEnable() override;
    void onDestroy() override;
    void update() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
};
