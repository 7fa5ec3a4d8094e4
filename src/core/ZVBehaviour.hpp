#pragma once
// Common base of the game's own components: cached accessors and the object-pool hooks.
#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

class GameManager;
class ConfigManager;
namespace rt { class Transform; }

class ZVBehaviour : public rt::Component {
public:
    rt::Transform& CachedTransform();
    GameManager* GM();
    ConfigManager* Cfg();

    virtual void OnSpawned() {}
    virtual void OnDespawned() {}

protected:
    void onSpawned() override { OnSpawned(); }
    void onDespawned() override { OnDespawned(); }

private:
    rt::Transform* privateTransform = nullptr;
    rt::Ref<GameManager> gameManager;
    rt::Ref<ConfigManager> cfg;
};
