#include "core/ZVBehaviour.hpp"

#include "core/ConfigManager.hpp"
#include "core/GameManager.hpp"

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
