#include "runtime/gl/GlRenderer.hpp"

#include <epoxy/gl.h>

#include <cstring>

#include "runtime/gl/GlTextureStore.hpp"
#include "runtime/gl/OverlayRenderer.hpp"
#include "runtime/gl/SceneRenderer.hpp"

namespace rt::gl {

GlRenderer::GlRenderer(const std::filesystem::path& artFolder, std::ostream& warnings)
    : textures_(std::make_unique<GlTextureStore>(artFolder, warnings)),
      scene_(std::make_unique<SceneRenderer>(*textures_)),
      overlay_(std::make_unique<OverlayRenderer>(*textures_)) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(Runtime& runtime, std::string& error) {
    if (!scene_->init(error) || !overlay_->init(error)) return false;
    runtime.setTextures(textures_.get());
    runtime.setDrawHook(this);
    return true;
}

void GlRenderer::detach(Runtime& runtime) {
    if (runtime.textures() == textures_.get()) runtime.setTextures(nullptr);
    runtime.setDrawHook(nullptr);
}

void GlRenderer::draw(Runtime& runtime) {
    drawCalls_ = scene_->draw(runtime, pixels_);
    if (OverlayBuilder* builder = runtime.overlayBuilder()) {
        overlayList_.clear();
        builder->build(runtime, pixels_, overlayList_);
        drawCalls_ += overlay_->draw(overlayList_, pixels_);
    }
}

std::vector<uint8_t> GlRenderer::readPixels() const {
    const size_t row = static_cast<size_t>(pixels_.x) * 3;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(pixels_.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels_.x, pixels_.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom.
    std::vector<uint8_t> swap(row);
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
