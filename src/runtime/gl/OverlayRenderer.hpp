#pragma once
// Draws the interface's 2D draw list over the 3D scene: quads in list order, straight alpha, one
// draw call per run of quads that share a texture.
#include <glm/vec2.hpp>
#include <vector>

#include "runtime/gl/GlProgram.hpp"
#include "runtime/render/DrawList2D.hpp"

namespace rt::gl {

class GlTextureStore;

class OverlayRenderer {
public:
    explicit OverlayRenderer(const GlTextureStore& textures) : textures_(textures) {}
    ~OverlayRenderer();
    bool init(std::string& error);
    // Returns the draw calls made.
    int draw(const DrawList2D& list, glm::ivec2 pixels);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, grey;
    };
    const GlTextureStore& textures_;
    GlProgram program_;
    unsigned vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace rt::gl
