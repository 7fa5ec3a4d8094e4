#include "core/GameManager.hpp"

#include <algorithm>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "core/ConfigManager.hpp"
#include "core/Database.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameDataStorage.hpp"
#include "core/LayerHooks.hpp"
#include "core/LoadingManager.hpp"
#include "core/MatchTrace.hpp"


bool GameManager::NetworkAvailable() { return rt::Runtime::current().network().internetReachable(); }

void GameManager::awake() {
    // The start-up runs once, when the first scene creates the manager.
    // Shader variants are built while the loading screen shows, not in the arena's first frame.
    runtime().shaderWarmup().request();
    LoadGameData();
    if (const ConfigManager* cfg = ConfigManager::Instance()) Rewards.rules = cfg->content.rewards;
    Rewards.Load(runtime().preferences(), std::cerr);
    SetupPushNotification();
    // Runs without an interface (match tests) have no GUI manager to start.
    if (const LayerHooks& hooks = LayerHooks::Of(runtime()); hooks.startInterface) hooks.startInterface();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnUpdateSetting.Dispatch();
    // The gameplay scene loads behind the loading screen; the main screen opens when it is in,
    // where there is an interface to open it in.
    const rt::Ref<GameManager> self(this);
    LoadingManager::Instance()->LoadScene(SCENE_INDEX::Gameplay, [self] {
        if (GameManager* gm = self.get()) gm->ShowMainScreen();
    });
    playTime = 0.0f;
    levelPlaytime = 0.0f;
    rewardTime = 600.0f;
}

void GameManager::onEnable() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnUpdateSetting.Subscribe(this, &GameManager::UpdateGraphicSetting);
}

void GameManager::onDestroy() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnUpdateSetting.Unsubscribe(this, &GameManager::UpdateGraphicSetting);
}

void GameManager::LoadGameData() {
    std::optional<GameData> loaded = Database::LoadData();
    if (loaded) {
        Data = std::move(*loaded);
    } else {
        Data = GameData();
        Database::SaveData();
    }
    CompleteSkinStatus(Data.User);
}

void GameManager::SetupPushNotification() {
    const ConfigManager* cfg = ConfigManager::Instance();
    const int32_t minutes = cfg ? cfg->Game.MaxOfflineRemindMinute : GameConfig().MaxOfflineRemindMinute;
    secondToRemindComeback = minutes * 60 + 1800;
    if (Data.Setting.RequestedPN) {
        SetupOfflinePN();
    } else if (const LayerHooks& hooks = LayerHooks::Of(runtime()); hooks.startNotificationRequest) {
        hooks.startNotificationRequest();  // registers the channel, then comes back to SetupOfflinePN
    }
}

void GameManager::SetupOfflinePN() {
    // Each start moves the reminder to the full delay after this start.
    const LayerHooks& hooks = LayerHooks::Of(runtime());
    if (hooks.cancelNotification) hooks.cancelNotification(PushNotificationType::REMIND_COMEBACK);
    if (hooks.scheduleNotification)
        hooks.scheduleNotification(PushNotificationType::REMIND_COMEBACK, kComebackText, secondToRemindComeback);
    Database::SaveData();
}

void GameManager::update() {
    const float dt = runtime().time().unscaledDeltaTime;
    playTime += dt;
    levelPlaytime += dt;
    Data.User.PlayTime += dt;
    Rewards.AdvancePlay(dt);
}

bool GameManager::TakeReward(RewardOffer offer) {
    if (!Rewards.Take(offer)) return false;
    Database::SaveData();
    return true;
}

void GameManager::UpdateGraphicSetting() {
    rt::Screen& screen = runtime().screen();
    if (Data.Setting.HighPerformance == 1) {
        screen.targetFrameRate = 60;
        screen.setResolution(screen.width, screen.height, true);
    } else {
        screen.targetFrameRate = 30;
        screen.setResolution(screen.width / 2, screen.height / 2, true);
    }
}

void GameManager::NextLevel() {
    const int t = static_cast<int>(levelPlaytime);
    levelPlaytime = 0.0f;
    const int32_t passed = Data.User.Level;
    // The last level number is played again and again rather than wrapping around.
    if (passed < std::numeric_limits<int32_t>::max()) Data.User.Level = passed + 1;
    if (Data.User.Level != passed) TraceEvent("level", {{"from", passed}, {"to", Data.User.Level}});
    // A level passed is progress the player would mind losing: it is stored at once.
    Database::SaveData();
    ShowMainScreen();  // rebuilds the arena for the new level number
    // Level 4 has just been passed: ask for a rating, once, since the level number only grows.
    const LayerHooks& hooks = LayerHooks::Of(runtime());
    if (Data.User.Level == kRatingLevel && passed != kRatingLevel && hooks.askForRating) hooks.askForRating();
    if (!hooks.logEvent) return;
    hooks.logEvent("level_pass", "level", std::to_string(passed));
    hooks.logEvent("level_play_time", "playTime", std::to_string(t));
}

void GameManager::Retry() {
    levelPlaytime = 0.0f;
    Database::SaveData();
    ShowMainScreen();  // rebuilds the arena for the same level number
    if (const LayerHooks& hooks = LayerHooks::Of(runtime()); hooks.logEvent)
        hooks.logEvent("retry", "level", std::to_string(Data.User.Level));
}

void GameManager::ShowMainScreen() {
    // Runs without an interface (headless matches) have no screens to open.
    if (const LayerHooks& hooks = LayerHooks::Of(runtime()); hooks.showMainScreen) hooks.showMainScreen();
}

void GameManager::Logout() {
    Data.User.LastTimeLogOut = std::chrono::system_clock::now();
    Database::SaveData();
}

void GameManager::onApplicationFocus(bool focused) {
    if (!focused) Logout();
}

void GameManager::onApplicationPause(bool paused) {
    if (paused) Logout();
}

void GameManager::onApplicationQuit() {
    Logout();
    if (const LayerHooks& hooks = LayerHooks::Of(runtime()); hooks.logEvent)
        hooks.logEvent("session_time", "sessionTime", std::to_string(static_cast<int>(playTime)));
    Singleton<GameManager>::onApplicationQuit();
}

int32_t GameManager::ChangeMoney(int64_t amount, std::string_view reason) {
    const int64_t before = Data.User.Money;
    const int64_t after = std::clamp<int64_t>(before + amount, 0, std::numeric_limits<int32_t>::max());
    Data.User.Money = static_cast<int32_t>(after);
    const auto change = static_cast<int32_t>(after - before);
    if (change != 0) TraceEvent("coins", {{"amount", change}, {"balance", Data.User.Money}, {"reason", reason}});
    return change;
}

void GameManager::UnlockSkin(SKIN skin) {
    CompleteSkinStatus(Data.User);
    std::vector<int32_t>& status = Data.User.SkinStatus;
    const auto index = static_cast<std::size_t>(static_cast<int32_t>(skin));
    if (index >= status.size()) status.resize(index + 1, 0);
    status[index] = 1;
}

void GameManager::TraceEvent(std::string_view event, std::initializer_list<TraceField> fields) {
    if (trace && trace->Enabled()) trace->Event(runtime().time().time, event, fields);
}
