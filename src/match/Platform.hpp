#pragma once
// One tile of the arena. It holds still (a kinematic body) until a round drops it; then gravity
// takes it, and whoever stands on it, into the void. Show brings it back with a short rise.
// The tile object is tagged "Platform" on layer kLayer; its collider's bounds are the walkable
// area, and its sticker slot (backing and picture) lies on its top.
#include <glm/vec3.hpp>

#include "runtime/Component.hpp"

namespace rt {
class MeshRenderer;
class RigidBody;
class SpriteRenderer;
}  // namespace rt

class Platform : public rt::Component {
public:
    static constexpr int kLayer = 10;
    // How far below its place a tile starts its rise back, and how long the rise takes.
    static constexpr float kShowDrop = 0.3f;
    static constexpr float kShowSeconds = 0.5f;

    rt::MeshRenderer* stickerBgRend = nullptr;
    rt::SpriteRenderer* stickerRend = nullptr;
    bool willFall = true;

    // World height of the tile's top face where it stands between drops.
    float RestTop() const { return _restTop; }

    // Releases the tile: its body turns dynamic and drops.
    void Fall();
    // Holds the tile again, puts it kShowDrop below its starting place with its starting
    // rotation, and raises it to its starting height over kShowSeconds.
    void Show();

    // Development shortcuts ("w" shows, "s" drops every tile), off unless switched on for this
    // runtime: `Platform::DebugKeys(runtime) = true` (the command line's --debug-keys).
    static bool& DebugKeys(rt::Runtime& runtime);

protected:
    void awake() override;
    void update() override;

private:
    rt::RigidBody* _rb = nullptr;
    glm::vec3 _initPos{0.0f};
    glm::vec3 _initRot{0.0f};  // Euler angles, degrees
    float _restTop = 0.0f;
};
