#pragma once
// On a bot's head bone: knows when the head lies on a tile and reports the fall zone.
#include "runtime/Component.hpp"

class BotHead : public rt::Component {
public:
    BotHead() : rt::Component(false) {}  // no per-frame work
    bool isOnPlatform = false;

protected:
    void onCollisionStay(const rt::Collision& collision) override;
    void onCollisionExit(const rt::Collision& collision) override;
    void onTriggerEnter(rt::Collider& other) override;
};
