#pragma once
// Builds the driver's shader variants before the frames that need them: draws every program in
// every state and with every kind of texture a frame uses (pictures with mipmaps, filled textures
// without; at a power-of-two size and at another, which some drivers sample with separate code)
// into a few pixels at the corner of the frame's targets. The frame drawn next clears or covers
// those pixels, so what is shown does not change.
#include <glm/vec2.hpp>
#include <vector>

namespace rt::gl {

class SceneRenderer;
class OverlayRenderer;

class GlShaderWarmup {
public:
    // Makes the sample textures (deleted with the warm-up).
    GlShaderWarmup();
    ~GlShaderWarmup();
    GlShaderWarmup(const GlShaderWarmup&) = delete;
    GlShaderWarmup& operator=(const GlShaderWarmup&) = delete;

    // The scene into `sceneTarget` (a framebuffer; 0: the window's), scaled onto the window when
    // that is another target, then the overlay onto the window.
    void run(SceneRenderer& scene, OverlayRenderer& overlay, unsigned sceneTarget);

private:
    std::vector<unsigned> textures_;
};

}  // namespace rt::gl
