#pragma once
// Draws a generated mesh with a lit material. Material edits are per renderer (each tile owns
// its colour).
#include "runtime/Component.hpp"
#include "runtime/Material.hpp"
#include "runtime/render/Mesh.hpp"

namespace rt {

class MeshRenderer : public Component {
public:
    MeshRenderer() : Component(false) {}
    Mesh mesh;
    Material material;
    bool castsShadow = false;
    // Share of the material's own colour shown regardless of the light (0 lit, 1 flat colour):
    // a sign meant to be read keeps its colours whichever way it faces.
    float unlit = 0.0f;

    // Listed for drawing while it exists.
    void awake() override;
    void onDestroy() override;
};

}  // namespace rt
