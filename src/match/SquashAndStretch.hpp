#pragma once
// Squashes a character's drawn parts flat and lets them rebound through a stretch back to their
// own size: each part about its own centre, so the ragdoll's bodies are never touched. Runs in
// game time, so a hit-stop holds the squash.
#include <glm/vec3.hpp>

#include <vector>

#include "runtime/Component.hpp"

namespace rt {
class GameObject;
class MeshRenderer;
}  // namespace rt

class SquashAndStretch : public rt::Component {
public:
    // `amount` is the share of its height each part loses at the start.
    void Play(float amount, float seconds);
    bool Playing() const { return _age < _seconds; }
    // The height factor now (1 at rest).
    float HeightFactor() const;

protected:
    void start() override;
    void update() override;

private:
    struct Part {
        rt::GameObject* object;
        glm::vec3 rest;
    };
    void Apply();
    void Restore();

    std::vector<Part> _parts;
    std::vector<rt::MeshRenderer*> _meshes;  // working list of Play, kept from hit to hit
    float _amount = 0.0f;
    float _seconds = 0.0f;
    float _age = 0.0f;
};
