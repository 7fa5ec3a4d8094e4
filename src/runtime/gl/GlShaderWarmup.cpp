/*
 * Draws the scene's and then the overlay's programs into a small corner square, using plain white
 * sample textures made by the constructor. Those textures live as long as the object, so a GL
 * context must be current when it is made, run and destroyed.
 */
#include "runtime/gl/GlShaderWarmup.hpp"

#include "runtime/gl/GlApi.hpp"

#include <cstdint>

#include "runtime/gl/GlTextureStore.hpp"
#include "runtime/gl/OverlayRenderer.hpp"
#include "runtime/gl/SceneRenderer.hpp"

namespace rt::gl {

namespace {
// Side of the corner square drawn into: a few of the rasterizer's pixel blocks.
constexpr int kCornerPixels = 8;

struct SampleKind {
    int size;
    bool mipmapped;
};
// Pictures are mipmapped, filled textures (text pages, generated shapes) are not.
constexpr SampleKind kSampleKinds[] = {{16, true}, {24, true}, {16, false}, {24, false}};
}  // namespace

GlShaderWarmup::GlShaderWarmup() {
    for (const SampleKind& kind : kSampleKinds) {
        const std::vector<uint8_t> white(static_cast<size_t>(kind.size * kind.size * 4), 255);
        textures_.push_back(GlTextureStore::upload(kind.size, kind.size, white.data(), kind.mipmapped));
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlShaderWarmup::~GlShaderWarmup() {
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

void GlShaderWarmup::run(SceneRenderer& scene, OverlayRenderer& overlay, unsigned sceneTarget) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
    scene.warmUp(textures_, kCornerPixels);
    if (sceneTarget) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The two sides differ in size, 8 pixels against 16, so the copy really scales with linear
        // filtering, as it does for a scene drawn smaller than the window.
        glBlitFramebuffer(0, 0, kCornerPixels, kCornerPixels, 0, 0, kCornerPixels * 2, kCornerPixels * 2,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    overlay.warmUp(textures_, kCornerPixels);
    // Hands the queued commands to the driver without waiting for them to finish.
    glFlush();
}

}  // namespace rt::gl
