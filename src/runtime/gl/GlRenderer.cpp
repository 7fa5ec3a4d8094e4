/*
 * Draws a frame in two passes: the 3D scene, then the overlay on top at full window size. The
 * scene goes straight to the window when its size matches, and otherwise into an offscreen target
 * that is stretched over the window. Its size follows the screen settings and the slow-frame
 * scale, which recordFrame() feeds with measured times. init() must succeed before the runtime
 * calls draw() through its hook; detach() takes the renderer out of the runtime again.
 */
#include "runtime/gl/GlRenderer.hpp"

#include "runtime/gl/GlApi.hpp"
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>

#include "runtime/gl/GlShaderWarmup.hpp"
#include "runtime/gl/GlTextureStore.hpp"
#include "runtime/gl/OverlayRenderer.hpp"
#include "runtime/gl/StampedPictureCache.hpp"
#include "runtime/gl/SceneRenderer.hpp"

namespace rt::gl {

GlRenderer::GlRenderer(const std::filesystem::path& artFolder, std::ostream& warnings)
    : textures_(std::make_unique<GlTextureStore>(artFolder, warnings)),
      scene_(std::make_unique<SceneRenderer>(*textures_)),
      overlay_(std::make_unique<OverlayRenderer>(*textures_)) {
    // Room for the stamps of a few pictured labels, so the first frames that show them allocate nothing.
    overlayList_.stamps.reserve(StampedPictureCache::kStampsReserved);
    overlayList_.pictures.reserve(StampedPictureCache::kMostKept);
}

// The GL context must still be current here. Ids of 0 mean the offscreen target was never needed.
GlRenderer::~GlRenderer() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
}

// Each axis shrinks by resolution / screen size and never grows. With 1920 window pixels, a screen
// width of 960 and a resolution width of 480, x becomes 1920 * 480 / 960 = 960.
glm::ivec2 GlRenderer::scenePixels(Runtime& runtime) const {
    const Screen& screen = runtime.screen();
    glm::ivec2 size = pixels_;
    if (screen.width > 0 && screen.resolutionWidth > 0 && screen.resolutionWidth < screen.width)
        size.x = std::max(1, pixels_.x * screen.resolutionWidth / screen.width);
    if (screen.height > 0 && screen.resolutionHeight > 0 && screen.resolutionHeight < screen.height)
        size.y = std::max(1, pixels_.y * screen.resolutionHeight / screen.height);
    // Frames running long lower it further, unless the screen settings already ask for less.
    const float slow = sceneScale_.scale();
    if (slow < 1.0f) {
        // The scale applies to the window's pixels and the smaller size wins, so the two
        // reductions do not multiply: at 0.75, 1920 gives 1440, and a size already down to 960
        // stays 960. The floor of 1 keeps the target from having an empty side.
        const glm::ivec2 scaled(static_cast<int>(std::lround(static_cast<float>(pixels_.x) * slow)),
                                static_cast<int>(std::lround(static_cast<float>(pixels_.y) * slow)));
        size = glm::max(glm::min(size, scaled), glm::ivec2(1));
    }
    return size;
}

// Times are judged against the budget set by the latest draw().
void GlRenderer::recordFrame(double frameMs, double workMs) { sceneScale_.record(frameMs, workMs, frameBudgetMs_); }

void GlRenderer::prepareTarget(glm::ivec2 size) {
    // Storage is reallocated only when the size changes, so a steady scene size costs nothing per
    // frame.
    if (size == targetSize_ && framebuffer_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    targetSize_ = size;
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    // Leaves the window bound, so draw() has to bind the target itself afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The runtime learns of this renderer only after both passes are ready; a failure leaves its
// textures and hook untouched.
bool GlRenderer::init(Runtime& runtime, std::string& error) {
    if (!scene_->init(error) || !overlay_->init(error)) return false;
    runtime.setTextures(textures_.get());
    runtime.setDrawHook(this);
    return true;
}

void GlRenderer::detach(Runtime& runtime) {
    // A texture store that someone else has installed since stays in place; the draw hook is
    // cleared regardless.
    if (runtime.textures() == textures_.get()) runtime.setTextures(nullptr);
    runtime.setDrawHook(nullptr);
}

void GlRenderer::warmUp(glm::ivec2 scene) {
    GlShaderWarmup warmup;
    // The target must exist before its framebuffer id is passed on; 0 stands for the window.
    if (scene != pixels_) prepareTarget(scene);
    warmup.run(*scene_, *overlay_, scene != pixels_ ? framebuffer_ : 0);
}

void GlRenderer::draw(Runtime& runtime) {
    sceneScale_.setSlowScale(runtime.renderSettings().slowFrameScale);
    const int frameRate = runtime.screen().targetFrameRate;
    // A target rate of 0 or less counts as 60, which gives about 16.7 ms; 30 gives 33.3 ms.
    frameBudgetMs_ = 1000.0 / (frameRate > 0 ? frameRate : 60);
    const glm::ivec2 scene = scenePixels(runtime);
    // Once a frame is on screen (the loading screen, while the game waits), so the stall of
    // building the variants is not a blank window.
    if (framesDrawn_ > 0 && runtime.shaderWarmup().take()) warmUp(scene);
    // Counted after the check above, so the first draw() never reaches take().
    ++framesDrawn_;
    if (scene == pixels_) {
        drawCalls_ = scene_->draw(runtime, pixels_);
    } else {
        prepareTarget(scene);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        drawCalls_ = scene_->draw(runtime, scene);
        // Only colour is copied, since the overlay is laid over a finished picture. Linear
        // filtering smooths the change of size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, scene.x, scene.y, 0, 0, pixels_.x, pixels_.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The scene pass ran at the smaller size, while the overlay works in window pixels.
        glViewport(0, 0, pixels_.x, pixels_.y);
    }
    if (OverlayBuilder* builder = runtime.overlayBuilder()) {
        // The list is a member that is emptied and refilled each frame, so its reserved room can
        // be reused.
        overlayList_.clear();
        builder->build(runtime, pixels_, overlayList_);
        drawCalls_ += overlay_->draw(overlayList_, pixels_);
    }
}

long GlRenderer::lastSceneTriangles() const { return scene_->lastTriangles(); }

size_t GlRenderer::labelPicturesHeld() const { return overlay_->picturesHeld(); }

// Blocks until the GPU has completed all commands issued so far.
void GlRenderer::finishFrame() const { glFinish(); }

bool GlRenderer::savePng(const std::filesystem::path& file) const {
    const std::vector<uint8_t> pixels = readPixels();
    // The last argument is the byte length of a row, three per pixel without padding, as
    // readPixels() packs them.
    return stbi_write_png(file.string().c_str(), pixels_.x, pixels_.y, 3, pixels.data(), pixels_.x * 3) != 0;
}

std::vector<uint8_t> GlRenderer::readPixels() const {
    // RGBA is the one colour format every GL ES and WebGL reader takes; the alpha is dropped.
    const size_t count = static_cast<size_t>(pixels_.x) * static_cast<size_t>(pixels_.y);
    std::vector<uint8_t> pixels(count * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels_.x, pixels_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Packs RGBA to RGB in place. Pixel 0 already sits right; pixel 1 moves from byte 4 to byte 3,
    // which overlaps, hence memmove. Going upwards, a write never reaches a pixel that is still
    // unread.
    for (size_t i = 1; i < count; ++i) std::memmove(pixels.data() + i * 3, pixels.data() + i * 4, 3);
    pixels.resize(count * 3);
    const size_t row = static_cast<size_t>(pixels_.x) * 3;
    // GL rows start at the bottom.
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends inwards. With a height of 5, rows 0 and 4, then 1 and 3 trade
    // places, and the middle row stays.
    for (int y = 0; y < pixels_.y / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(pixels_.y - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

}  // namespace rt::gl
