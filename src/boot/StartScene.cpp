#include "boot/StartScene.hpp"

#include "core/ConfigManager.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "core/LoadingManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "services/AnalyticManager.hpp"

namespace {
// The start scene's objects live for the whole run: loading the gameplay scene keeps them.
rt::GameObject& persistentObject(rt::Runtime& runtime, const char* name) {
    rt::GameObject& object = runtime.createObject(name);
    object.markPersistent();
    return object;
}
}  // namespace

void BuildStartScene(rt::Runtime& runtime, Content content) {
    persistentObject(runtime, "ConfigManager").addComponent<ConfigManager>().content = std::move(content);
    persistentObject(runtime, "EventGlobalManager").addComponent<EventGlobalManager>();
    persistentObject(runtime, "LoadingManager").addComponent<LoadingManager>();
    GameManager& gm = persistentObject(runtime, "GameManager").addComponent<GameManager>();
    gm.GameSetting = ConfigManager::Instance()->content.gameSetting;
    // After the game manager, so the quit path still reaches analytics for "session_time".
    persistentObject(runtime, "AnalyticManager").addComponent<AnalyticManager>();
}
