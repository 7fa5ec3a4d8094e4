/*
 * Creates one object for each of the four managers, handing the loaded content to the
 * configuration manager, from which the game manager then gets its settings.
 */
#include "app/StartScene.hpp"

#include "app/ConfigManager.hpp"
#include "app/EventGlobalManager.hpp"
#include "app/GameManager.hpp"
#include "services/AnalyticManager.hpp"

void BuildStartScene(rt::Runtime& runtime, Content content) {
    runtime.createObject("ConfigManager").addComponent<ConfigManager>().content = std::move(content);
    runtime.createObject("EventGlobalManager").addComponent<EventGlobalManager>();
    GameManager& gm = runtime.createObject("GameManager").addComponent<GameManager>();
    // Taken from the configuration manager, because `content` was moved from above.
    gm.GameSetting = ConfigManager::Instance()->content.gameSetting;
    // After the game manager, so the quit path still reaches analytics for "session_time".
    runtime.createObject("AnalyticManager").addComponent<AnalyticManager>();
}
