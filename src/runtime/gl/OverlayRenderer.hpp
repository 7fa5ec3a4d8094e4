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
    // Draws a square of `pixels` at the bottom-left corner of the bound target, plain and with each
    // of `textures` (GL names), in the states `draw` uses, so the driver builds those variants now.
    void warmUp(const std::vector<unsigned>& textures, int pixels);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, grey;
    };
    void addQuad(const Quad2D& quad);
    // Sets the drawing state and uploads `vertices_`.
    void begin(glm::ivec2 pixels);
    void end();

    const GlTextureStore& textures_;
    GlProgram program_;
    unsigned vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace rt::gl
