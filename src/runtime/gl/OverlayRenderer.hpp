#pragma once
// Draws the interface's 2D draw list over the 3D scene: quads in list order, straight alpha, one
// draw call per run of quads that share a texture. A stamped picture is stamped once into a
// texture of its own (premultiplied alpha, so showing it matches stamping over the scene up to
// rounding) and shown from there while it stays on screen.
#include <glm/vec2.hpp>
#include <vector>

#include "runtime/gl/GlProgram.hpp"
#include "runtime/gl/StampedPictureCache.hpp"
#include "runtime/render/DrawList2D.hpp"

namespace rt::gl {

class GlTextureStore;

class OverlayRenderer {
public:
    explicit OverlayRenderer(const GlTextureStore& textures);
    ~OverlayRenderer();
    bool init(std::string& error);
    // Returns the draw calls made.
    int draw(const DrawList2D& list, glm::ivec2 pixels);
    // Draws a square of `pixels` at the bottom-left corner of the bound target, plain and with each
    // of `textures` (GL names), in the states `draw` uses, so the driver builds those variants now.
    void warmUp(const std::vector<unsigned>& textures, int pixels);
    // Stamped pictures held now.
    size_t picturesHeld() const { return pictures_.held(); }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, grey;
    };
    void addQuad(const Quad2D& quad);
    // Sets the drawing state and uploads `vertices_`.
    void begin(glm::ivec2 pixels);
    void end();
    // The GL texture a quad of this frame's list shows (a picture's once prepared).
    unsigned textureOf(const Quad2D& quad) const;
    // Draws `quads` (their vertices uploaded in order), one call per run of one texture.
    int drawRuns(const Quad2D* quads, size_t count);
    // Finds or stamps the textures of the list's pictures.
    void preparePictures(const DrawList2D& list);
    // Stamps `picture` into `texture` through `framebuffer` (left bound).
    void stampPicture(const DrawList2D& list, const StampedPicture2D& picture, unsigned texture, unsigned framebuffer);

    const GlTextureStore& textures_;
    GlProgram program_;
    unsigned vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    StampedPictureCache pictures_;
    std::vector<unsigned> pictureTextures_;  // this frame's, by DrawList2D::pictures index
    long frame_ = 0;
};

}  // namespace rt::gl
