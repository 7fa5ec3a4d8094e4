#include "match/SquashAndStretch.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/render/MeshRenderer.hpp"

namespace {
// Half-swings of the rebound: squashed, stretched, settled.
constexpr float kHalfSwings = 2.5f;
}  // namespace

float SquashAndStretch::HeightFactor() const {
    if (!Playing()) return 1.0f;
    const float t = _age / _seconds;
    return 1.0f - _amount * (1.0f - t) * (1.0f - t) * std::cos(glm::pi<float>() * kHalfSwings * t * 0.8f);
}

// Room for every drawn part, made now rather than at the first hit.
void SquashAndStretch::start() {
    gameObject().getComponentsInChildren(_meshes);
    _parts.reserve(_meshes.size());
    _meshes.clear();
}

void SquashAndStretch::Play(float amount, float seconds) {
    if (seconds <= 0.0f) return;
    if (!Playing()) {
        _parts.clear();
        _meshes.clear();
        gameObject().getComponentsInChildren(_meshes);
        _parts.reserve(_meshes.size());
        for (rt::MeshRenderer* mesh : _meshes)
            if (&mesh->gameObject() != &gameObject())
                _parts.push_back({&mesh->gameObject(), mesh->gameObject().transform().localScale()});
    }
    _amount = amount;
    _seconds = seconds;
    _age = 0.0f;
    Apply();
}

void SquashAndStretch::update() {
    if (!Playing()) return;
    _age += runtime().time().deltaTime;
    if (Playing()) Apply();
    else Restore();
}

void SquashAndStretch::Apply() {
    const float h = HeightFactor();
    // The volume stays about the same: what the height loses the width gains.
    const float w = 1.0f / std::sqrt(h);
    for (const Part& part : _parts) part.object->transform().setLocalScale(part.rest * glm::vec3(w, h, w));
}

void SquashAndStretch::Restore() {
    for (const Part& part : _parts) part.object->transform().setLocalScale(part.rest);
}
