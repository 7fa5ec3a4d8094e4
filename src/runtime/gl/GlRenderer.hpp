#pragma once
// The drawing step of the frame on a current GL context: the 3D scene, then the interface's 2D
// overlay (Runtime::overlayBuilder) on top. Registers its texture store with the runtime. When
// the screen settings ask for a lower resolution than the window's, or frames run long (see
// SceneScaleChoice, fed by `recordFrame`; RenderSettings::slowFrameScale), the scene is drawn at
// the lower resolution and scaled up; the overlay is always drawn at the window's. Answers the runtime's
// shader warm-up request at the first frame drawn after one is on screen.
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/Runtime.hpp"
#include "runtime/render/DrawList2D.hpp"
#include "runtime/render/SceneScaleChoice.hpp"

namespace rt::gl {

class GlTextureStore;
class SceneRenderer;
class OverlayRenderer;

class GlRenderer : public FrameHook {
public:
    GlRenderer(const std::filesystem::path& artFolder, std::ostream& warnings);
    ~GlRenderer() override;
    // Compiles the shaders; false with `error` set when the context cannot run them.
    bool init(Runtime& runtime, std::string& error);
    // Stops drawing into `runtime` and takes the texture store back.
    void detach(Runtime& runtime);
    void setPixels(glm::ivec2 pixels) { pixels_ = pixels; }
    glm::ivec2 pixels() const { return pixels_; }

    void draw(Runtime& runtime) override;
    int lastDrawCalls() const { return drawCalls_; }
    // A frame's measured length and work, in milliseconds: they choose the scale of the next
    // frames' scene. A host whose frames are not timed (repeatable runs) leaves it out.
    void recordFrame(double frameMs, double workMs);
    // Share of the window's width and height the next frame's scene is drawn at, for frames running long.
    float sceneScale() const { return sceneScale_.scale(); }
    // Triangles of the last frame's 3D scene.
    long lastSceneTriangles() const;
    // Pictures of labels drawn from pictures (Label::drawFromPicture) the overlay holds now.
    size_t labelPicturesHeld() const;
    // Waits until the GPU has done the frame's drawing (frame timing).
    void finishFrame() const;
    // The framebuffer as RGB rows from the top (read before the swap).
    std::vector<uint8_t> readPixels() const;
    // Writes the framebuffer (before the swap) as a PNG; false when the file cannot be written.
    bool savePng(const std::filesystem::path& file) const;

private:
    // The scene's pixels for the requested resolution (the window's when it asks for more).
    glm::ivec2 scenePixels(Runtime& runtime) const;
    void prepareTarget(glm::ivec2 size);
    // Builds the shader variants of the frame's drawing, the scene at `scene` pixels.
    void warmUp(glm::ivec2 scene);

    std::unique_ptr<GlTextureStore> textures_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<OverlayRenderer> overlay_;
    DrawList2D overlayList_;
    glm::ivec2 pixels_{1, 1};
    int drawCalls_ = 0;
    long framesDrawn_ = 0;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    glm::ivec2 targetSize_{0};
    SceneScaleChoice sceneScale_;
    double frameBudgetMs_ = 1000.0 / 60.0;
};

}  // namespace rt::gl
