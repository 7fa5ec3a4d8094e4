#include "app/ZVBehaviour.hpp"

#include "app/ConfigManager.hpp"
#include "app/GameManager.hpp"

rt::Transform& ZVBehaviour::CachedTransform() {
    // A component's transform lives as long as the component itself.
    if (!privateTransform) privateTransform = &transform();
    return *privateTransform;
}

GameManager* ZVBehaviour::GM() {
    if (!gameManager) gameManager = GameManager::Instance();
    return gameManager.get();
}

ConfigManager* ZVBehaviour::Cfg() {
    if (!cfg) cfg = ConfigManager::Instance();
    return cfg.get();
}
