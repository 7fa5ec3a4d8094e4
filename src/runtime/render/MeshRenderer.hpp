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

    // Listed for drawing while it exists.
    void awake() override;
    void onDestroy() override;
};

}  // namespace rt
