/*
 * Builds the objects that outlast scene changes and ties the lower layers to the interface and
 * services through callbacks. `BuildStartScene` fills in the hooks before it creates a manager, so
 * a manager may use them during its own start-up. The managers then go up one by one, and their
 * order matters because later ones look up earlier ones through `Instance()`. The callbacks hold
 * no pointers of their own.
 */
#include "boot/StartScene.hpp"

#include "core/ConfigManager.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "core/LayerHooks.hpp"
#include "core/LoadingManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "screens/DefeatScreen.hpp"
#include "screens/PopupRate.hpp"
#include "screens/VictoryScreen.hpp"
#include "services/AnalyticManager.hpp"
#include "services/GameServices.hpp"
#include "services/PushNotificationManager.hpp"
#include "ui/GUIManager.hpp"
#include "ui/UILoading.hpp"

namespace {
// The start scene's objects live for the whole run: loading the gameplay scene keeps them.
rt::GameObject& persistentObject(rt::Runtime& runtime, const char* name) {
    // Marked before the caller adds a component, so the object is already persistent when that
    // component starts up.
    rt::GameObject& object = runtime.createObject(name);
    object.markPersistent();
    return object;
}
}  // namespace

void ConnectLayers(rt::Runtime& runtime) {
    LayerHooks& hooks = LayerHooks::Of(runtime);
    // Runs without an interface (match tests) have no GUI manager to start or screens to open.
    hooks.startInterface = [] {
        if (GUIManager* gui = GUIManager::Existing()) gui->Init();
    };
    hooks.showMainScreen = [] {
        // `ShowMainScreen` is itself a callable that may be unset, so both it and the manager are
        // tested before the call.
        if (GUIManager* gui = GUIManager::Existing(); gui && gui->ShowMainScreen) gui->ShowMainScreen();
    };
    hooks.askForRating = [] { PopupRate::Show(); };
    hooks.loadingScreen = []() -> rt::Component* {
        GUIManager* gui = GUIManager::Existing();
        // The condition groups as `(gui && gui->LoadingUI) ? ... : nullptr`, so callers get null
        // when either is absent and must allow for it.
        return gui && gui->LoadingUI ? gui->LoadingUI->getComponent<UILoading>() : nullptr;
    };
    hooks.fadeOutLoadingScreen = [] {
        GUIManager* gui = GUIManager::Existing();
        if (UILoading* loading = gui && gui->LoadingUI ? gui->LoadingUI->getComponent<UILoading>() : nullptr)
            loading->FadeOut();
    };
    hooks.showVictory = [](int32_t killCount) { VictoryScreen::Show(killCount); };
    hooks.showDefeat = [] { DefeatScreen::Show(); };
    hooks.logEvent = [](const std::string& event, const std::string& parameter, const std::string& value) {
        AnalyticManager::LogEvent(event, parameter, value);
    };
    hooks.startNotificationRequest = [] {
        // Without a notification manager the request is dropped silently; the cancel and schedule
        // hooks below do the same.
        if (PushNotificationManager* pn = PushNotificationManager::Instance()) pn->StartRequest();
    };
    hooks.cancelNotification = [](PushNotificationType type) {
        if (PushNotificationManager* pn = PushNotificationManager::Instance()) pn->CancelNotification(type);
    };
    hooks.scheduleNotification = [](PushNotificationType type, const std::string& content, int32_t seconds) {
        if (PushNotificationManager* pn = PushNotificationManager::Instance()) pn->ScheduleNotification(type, content, seconds);
    };
}

void BuildStartScene(rt::Runtime& runtime, Content content) {
    ConnectLayers(runtime);
    // The content is moved into the ConfigManager, so from here on the parameter must not be read;
    // use the manager's copy.
    persistentObject(runtime, "ConfigManager").addComponent<ConfigManager>().content = std::move(content);
    persistentObject(runtime, "EventGlobalManager").addComponent<EventGlobalManager>();
    persistentObject(runtime, "LoadingManager").addComponent<LoadingManager>();
    // Before the game manager, whose start-up schedules the come-back reminder.
    persistentObject(runtime, "PushNotificationManager").addComponent<PushNotificationManager>();
    GameManager& gm = persistentObject(runtime, "GameManager").addComponent<GameManager>();
    // Read back through the ConfigManager, which therefore has to exist before this line.
    gm.GameSetting = ConfigManager::Instance()->content.gameSetting;
    // After the game manager, so the quit path still reaches analytics for "session_time".
    persistentObject(runtime, "AnalyticManager").addComponent<AnalyticManager>();
    persistentObject(runtime, "GameServices").addComponent<GameServices>();
}
