#pragma once
// Removes its object a set time after it became active or was taken from a pool.
#include <cstdint>

#include "core/ZVBehaviour.hpp"
#include "util/POOL.hpp"

enum class TYPE_DESTROY : int32_t { DISABLE = 0, DESPAWN = 1, DESTROY = 2 };

class AutoDestroy : public ZVBehaviour {
public:
    float timeOut = 0.5f;
    TYPE_DESTROY typeDestroy = TYPE_DESTROY::DISABLE;
    POOL Pool = POOL::NONE;
    float timeStart = 0.0f;

    void Action();
    void OnSpawned() override;

protected:
    void onEnable() override;
    void update() override;
};
