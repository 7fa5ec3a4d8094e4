// Draws a fixed scene offscreen and checks pixels that must hold: the fog colour where nothing
// stands, a tile's colour where it stands, a sticker picture where one shows. Skipped when no GL
// context can be made on this machine.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

#include "TempFolder.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/gl/GlRenderer.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/ParticleEffect.hpp"
#include "runtime/render/SpriteRenderer.hpp"
#include "runtime/sdl/SdlWindow.hpp"

namespace {

constexpr glm::ivec2 kPixels{216, 384};
const glm::vec3 kFog{0.2f, 0.6f, 0.4f};
const glm::vec4 kTileColor{0.9f, 0.15f, 0.1f, 1.0f};

struct Rgb {
    int r, g, b;
};

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        rt::sdl::WindowOptions options;
        options.size = kPixels;
        window_ = rt::sdl::SdlWindow::open(options, error);
        if (!window_) GTEST_SKIP() << "no GL context: " << error;
        folder_ = MakeTempFolder("gl_renderer");
        std::filesystem::create_directories(folder_ / "art");
        // A solid blue picture.
        std::vector<uint8_t> blue(32 * 32 * 4);
        for (size_t i = 0; i < blue.size(); i += 4) blue[i] = 20, blue[i + 1] = 40, blue[i + 2] = 230, blue[i + 3] = 255;
        ASSERT_TRUE(stbi_write_png((folder_ / "art" / "blue.png").string().c_str(), 32, 32, 4, blue.data(), 32 * 4));
        renderer_ = std::make_unique<rt::gl::GlRenderer>(folder_ / "art", warnings_);
        ASSERT_TRUE(renderer_->init(runtime_, error)) << error;
        renderer_->setPixels(window_->drawableSize());
    }
    void TearDown() override {
        if (renderer_) renderer_->detach(runtime_);
        renderer_.reset();
        window_.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // A level camera at (0, 0, -10) looking along +z; the scene lies around the origin.
    void buildScene() {
        runtime_.renderSettings().fogColor = glm::vec4(kFog, 1.0f);
        rt::GameObject& camera = runtime_.createObject("Camera");
        camera.transform().localPosition = {0.0f, 0.0f, -10.0f};
        camera.addComponent<rt::Camera>();

        rt::GameObject& tile = runtime_.createObject("Tile");
        tile.transform().localPosition = {-2.0f, -1.0f, 0.0f};
        auto& body = tile.addComponent<rt::MeshRenderer>();
        body.mesh = {rt::MeshShape::RoundedBox, {2.0f, 2.0f, 2.0f}};
        body.material.color = kTileColor;

        rt::GameObject& sticker = runtime_.createObject("Sticker");
        sticker.transform().localPosition = {2.0f, -1.0f, 0.0f};
        auto& sprite = sticker.addComponent<rt::SpriteRenderer>();
        sprite.sprite.picture = "blue";
        sprite.size = {2.0f, 2.0f};
    }

    std::vector<uint8_t> drawFrame() {
        runtime_.step(1.0f / 60.0f);
        renderer_->finishFrame();
        return renderer_->readPixels();
    }

    // Where a world point lands in the frame (pixels from the top-left).
    glm::ivec2 project(const glm::vec3& world) const {
        const glm::ivec2 size = renderer_->pixels();
        const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, -10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
        const glm::mat4 proj = glm::perspective(glm::radians(60.0f), float(size.x) / float(size.y), 0.1f, 200.0f);
        const glm::vec4 clip = proj * view * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {int((ndc.x * 0.5f + 0.5f) * size.x), int((0.5f - ndc.y * 0.5f) * size.y)};
    }

    Rgb at(const std::vector<uint8_t>& pixels, glm::ivec2 p) const {
        const size_t i = (size_t(p.y) * size_t(renderer_->pixels().x) + size_t(p.x)) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    rt::Runtime runtime_{7};
    std::unique_ptr<rt::sdl::SdlWindow> window_;
    std::unique_ptr<rt::gl::GlRenderer> renderer_;
    std::filesystem::path folder_;
    std::ostringstream warnings_;
};

TEST_F(GlRendererTest, FixedSceneShowsFogTileAndSticker) {
    buildScene();
    const std::vector<uint8_t> pixels = drawFrame();
    ASSERT_EQ(pixels.size(), size_t(renderer_->pixels().x * renderer_->pixels().y * 3));

    // On the horizon, away from everything: the fog colour itself.
    const Rgb fog = at(pixels, {2, renderer_->pixels().y / 2});
    EXPECT_NEAR(fog.r, kFog.x * 255, 3);
    EXPECT_NEAR(fog.g, kFog.y * 255, 3);
    EXPECT_NEAR(fog.b, kFog.z * 255, 3);

    // The tile's front face: lit, but its own red.
    const Rgb tile = at(pixels, project({-2.0f, -1.0f, -1.0f}));
    EXPECT_GT(tile.r, 90);
    EXPECT_GT(tile.r, tile.g + 60);
    EXPECT_GT(tile.r, tile.b + 60);

    // The sticker: its blue picture.
    const Rgb sticker = at(pixels, project({2.0f, -1.0f, 0.0f}));
    EXPECT_GT(sticker.b, 150);
    EXPECT_GT(sticker.b, sticker.r + 80);
    EXPECT_TRUE(warnings_.str().empty()) << warnings_.str();
}

// A playing burst shows its colour over the void; once its time is over nothing is left of it.
TEST_F(GlRendererTest, ParticleBurstShowsWhilePlayingAndEndsByItself) {
    buildScene();
    rt::GameObject& burst = runtime_.createObject("Burst");
    burst.transform().localPosition = {0.0f, 1.5f, 0.0f};
    auto& effect = burst.addComponent<rt::ParticleEffect>();
    effect.style = "hit";
    effect.color = {1.0f, 0.9f, 0.0f, 1.0f};
    effect.duration = 0.5f;
    effect.play();
    const auto yellowPixels = [&](const std::vector<uint8_t>& pixels) {
        int count = 0;
        for (size_t i = 0; i < pixels.size(); i += 3) count += pixels[i] > 200 && pixels[i + 1] > 160 && pixels[i + 2] < 90;
        return count;
    };
    EXPECT_GT(yellowPixels(drawFrame()), 20);
    for (int i = 0; i < 40; ++i) runtime_.step(1.0f / 60.0f);
    EXPECT_EQ(yellowPixels(drawFrame()), 0);
}

TEST_F(GlRendererTest, LowerRequestedResolutionIsScaledUpToTheWindow) {
    buildScene();
    rt::Screen& screen = runtime_.screen();
    screen.width = renderer_->pixels().x;
    screen.height = renderer_->pixels().y;
    screen.setResolution(screen.width / 2, screen.height / 2, true);
    const std::vector<uint8_t> pixels = drawFrame();
    const Rgb fog = at(pixels, {2, renderer_->pixels().y / 2});
    EXPECT_NEAR(fog.g, kFog.y * 255, 3);
    const Rgb tile = at(pixels, project({-2.0f, -1.0f, -1.0f}));
    EXPECT_GT(tile.r, tile.g + 60);
    const Rgb sticker = at(pixels, project({2.0f, -1.0f, 0.0f}));
    EXPECT_GT(sticker.b, sticker.r + 80);
}

TEST_F(GlRendererTest, MissingPictureLeavesTheBackdropAndWarnsOnce) {
    buildScene();
    for (auto* sprite : runtime_.findObjectsOfType<rt::SpriteRenderer>()) sprite->sprite.picture = "no_such_picture";
    runtime_.createObject("Second").addComponent<rt::SpriteRenderer>().sprite.picture = "another_missing";
    const std::vector<uint8_t> pixels = drawFrame();
    drawFrame();
    const Rgb behind = at(pixels, project({2.0f, -1.0f, 0.0f}));
    EXPECT_LT(behind.b, 150);  // no blue: nothing drawn there
    const std::string text = warnings_.str();
    EXPECT_NE(text.find("no_such_picture"), std::string::npos);
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one warning line, not " << text;
}

}  // namespace
