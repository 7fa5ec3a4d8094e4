// Draws a fixed scene offscreen and checks pixels that must hold: the fog colour where nothing
// stands, a tile's colour where it stands, a sticker picture where one shows, the countdown digit's
// colour where the interface draws it. Skipped when no GL
// context can be made on this machine.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>
#include <string>

#include "TempFolder.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/gl/GlRenderer.hpp"
#include "runtime/gl/StampedPictureCache.hpp"
#include "runtime/physics/BoxCollider.hpp"
#include "runtime/render/BlobShadow.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/DrawList2D.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/ParticleEffect.hpp"
#include "runtime/render/SpriteRenderer.hpp"
#include "runtime/sdl/SdlWindow.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasLayout.hpp"
#include "runtime/ui/CanvasSystem.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/UIObject.hpp"
#include "match/CountDownTimer.hpp"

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
        camera.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
        camera.addComponent<rt::Camera>();

        rt::GameObject& tile = runtime_.createObject("Tile");
        tile.transform().setLocalPosition({-2.0f, -1.0f, 0.0f});
        auto& body = tile.addComponent<rt::MeshRenderer>();
        body.mesh = {rt::MeshShape::RoundedBox, {2.0f, 2.0f, 2.0f}};
        body.material.color = kTileColor;

        rt::GameObject& sticker = runtime_.createObject("Sticker");
        sticker.transform().setLocalPosition({2.0f, -1.0f, 0.0f});
        auto& sprite = sticker.addComponent<rt::SpriteRenderer>();
        sprite.sprite.picture = "blue";
        sprite.size = {2.0f, 2.0f};
    }

    std::vector<uint8_t> drawFrame() {
        runtime_.step(1.0f / 60.0f);
        renderer_->finishFrame();
        return renderer_->readPixels();
    }

    // The built scene fills the frame with its things in their places: fog on the horizon, the
    // red tile and the blue sticker where they stand.
    void expectSceneInPlace(const std::vector<uint8_t>& pixels) const {
        const Rgb fog = at(pixels, {2, renderer_->pixels().y / 2});
        EXPECT_NEAR(fog.g, kFog.y * 255, 3);
        const Rgb tile = at(pixels, project({-2.0f, -1.0f, -1.0f}));
        EXPECT_GT(tile.r, tile.g + 60);
        const Rgb sticker = at(pixels, project({2.0f, -1.0f, 0.0f}));
        EXPECT_GT(sticker.b, sticker.r + 80);
    }

    // The fixed scene under a match canvas holding a 300-pixel countdown label in a 400-pixel box
    // at the screen's middle.
    rt::Label& addCountdownDigit() {
        rt::CanvasSystem::install(runtime_, std::filesystem::path(GAME_SOURCE_DIR) / "data");
        buildScene();
        rt::GameObject& canvas = runtime_.createObject("Match Canvas");
        canvas.layer = rt::kUILayer;
        canvas.addComponent<rt::Canvas>().layer = rt::CanvasLayer::UI;
        rt::GameObject& digit = rt::createUIObject(runtime_, "CountDown", &canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
        auto& label = digit.addComponent<rt::Label>();
        label.fontSize = 300.0f;
        return label;
    }

    // Where a world point lands in the frame (pixels from the top-left).
    glm::ivec2 project(const glm::vec3& world) const {
        rt::CameraView view;
        view.position = {0.0f, 0.0f, -10.0f};
        const std::optional<glm::vec2> at = view.toScreen(world, glm::vec2(renderer_->pixels()));
        return at ? glm::ivec2(*at) : glm::ivec2(-1);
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

// A thing wholly out of view sends no triangles; one reaching into the view from beside it, or
// standing in it, is drawn whole.
TEST_F(GlRendererTest, ThingsWhollyOutOfViewAreLeftOut) {
    buildScene();
    drawFrame();
    const long inView = renderer_->lastSceneTriangles();
    ASSERT_GT(inView, 0);
    const auto addBox = [&](const char* name, glm::vec3 at, glm::vec3 size) {
        rt::GameObject& o = runtime_.createObject(name);
        o.transform().setLocalPosition(at);
        o.addComponent<rt::MeshRenderer>().mesh = {rt::MeshShape::Box, glm::vec3(1.0f)};
        o.transform().setLocalScale(size);
    };
    addBox("Beside", {40.0f, 0.0f, 0.0f}, glm::vec3(1.0f));   // far off to the right
    addBox("Behind", {0.0f, 0.0f, -30.0f}, glm::vec3(1.0f));  // behind the camera
    addBox("Above", {0.0f, 30.0f, 0.0f}, glm::vec3(1.0f));
    drawFrame();
    EXPECT_EQ(renderer_->lastSceneTriangles(), inView);
    // Its middle out of view to the left, its right end in it.
    addBox("Reaching", {-8.0f, 3.0f, 0.0f}, {12.0f, 0.5f, 0.5f});
    drawFrame();
    EXPECT_EQ(renderer_->lastSceneTriangles(), inView + 12);
}

// The round's countdown digit, drawn by the interface over the scene in the match's canvas, shows
// in its own colour once it has popped in.
TEST_F(GlRendererTest, CountdownDigitShowsInItsColourWhereItIsDrawn) {
    rt::Label& label = addCountdownDigit();
    rt::GameObject& digit = label.gameObject();
    label.color = {1.0f, 0.85f, 0.0f, 1.0f};  // a yellow that neither the fog, the tile nor the sticker has
    label.wrap = false;
    auto& timer = digit.addComponent<CountDownTimer>();
    timer.text = &label;
    timer.SetTimer(3);
    for (int i = 0; i < 30; ++i) runtime_.step(1.0f / 60.0f);  // past the 0.3 s pop-in

    const std::vector<uint8_t> pixels = drawFrame();
    rt::CanvasLayout layout;
    layout.compute(runtime_, renderer_->pixels());
    const rt::LaidOutElement* box = nullptr;
    for (const rt::LaidOutCanvas* c : layout.canvases())
        for (const rt::LaidOutElement& e : c->elements)
            if (e.object == &digit) box = &e;
    ASSERT_NE(box, nullptr);
    int inBox = 0, digitColoured = 0;
    for (int y = int(box->min.y); y < int(box->max.y); ++y)
        for (int x = int(box->min.x); x < int(box->max.x); ++x) {
            if (x < 0 || y < 0 || x >= renderer_->pixels().x || y >= renderer_->pixels().y) continue;
            ++inBox;
            const Rgb p = at(pixels, {x, y});
            digitColoured += p.r > 230 && p.g > 190 && p.g < 235 && p.b < 40;
        }
    ASSERT_GT(inBox, 0);
    // A "3" covers a good part of its box; none of the scene has this colour.
    EXPECT_GT(digitColoured, inBox / 20) << digitColoured << " of " << inBox;
    int elsewhere = 0;
    for (int y = 0; y < int(box->min.y); ++y)
        for (int x = 0; x < renderer_->pixels().x; ++x) {
            const Rgb p = at(pixels, {x, y});
            elsewhere += p.r > 230 && p.g > 190 && p.g < 235 && p.b < 40;
        }
    EXPECT_EQ(elsewhere, 0);
}

// A countdown digit drawn from its picture (shadow, outline and fill stamped once) looks as the
// stamped one does, settled and mid-pop; the pictures of the digits are found again when a digit
// comes back, so counting down twice keeps no more pictures than counting down once.
TEST_F(GlRendererTest, LabelDrawnFromItsPictureMatchesTheStampedLabelAndItsPicturesAreReused) {
    rt::Label& label = addCountdownDigit();
    rt::GameObject& digit = label.gameObject();
    label.wrap = false;
    label.outlineColor = {1.0f, 0.48f, 0.1f, 1.0f};
    label.outlineWidth = 14.0f;
    label.shadowColor = {0.1f, 0.16f, 0.29f, 0.5f};
    label.shadowOffset = {0.0f, -14.0f};
    label.setText("3");
    struct Case {
        float scale;
        int largestDifference;
        double meanDifference;  // over the channels the digit draws
    };
    // Settled, the picture lands texel on pixel (rounding only); shrunk, the stamps are filtered
    // one by one and the picture as a whole, which parts the two at the edges a little.
    for (const Case c : {Case{1.0f, 3, 0.5}, Case{0.55f, 64, 4.0}}) {
        SCOPED_TRACE(c.scale);
        digit.transform().setLocalScale(glm::vec3(c.scale));
        label.drawFromPicture = false;
        const std::vector<uint8_t> stamped = drawFrame();
        label.drawFromPicture = true;
        const std::vector<uint8_t> pictured = drawFrame();
        ASSERT_EQ(stamped.size(), pictured.size());
        int largest = 0;
        size_t drawn = 0;
        double total = 0.0;
        const std::vector<uint8_t> scene = [&] {
            label.setText("");
            const std::vector<uint8_t> bare = drawFrame();
            label.setText("3");
            return bare;
        }();
        for (size_t i = 0; i < stamped.size(); ++i) {
            const int d = std::abs(int(stamped[i]) - int(pictured[i]));
            largest = std::max(largest, d);
            if (stamped[i] != scene[i] || pictured[i] != scene[i]) {
                ++drawn;
                total += d;
            }
        }
        EXPECT_GT(drawn, 1000u);  // the digit covers a good part of the frame
        EXPECT_LE(largest, c.largestDifference);
        EXPECT_LT(total / double(drawn), c.meanDifference);
    }
    digit.transform().setLocalScale(glm::vec3(1.0f));
    EXPECT_EQ(renderer_->labelPicturesHeld(), 1u);  // the picture follows the scale
    size_t heldAfterOneCountdown = 0;
    for (int countdown = 0; countdown < 2; ++countdown) {
        for (const char* text : {"3", "2", "1"}) {
            label.setText(text);
            drawFrame();
        }
        if (countdown == 0) heldAfterOneCountdown = renderer_->labelPicturesHeld();
    }
    EXPECT_LE(heldAfterOneCountdown, rt::gl::StampedPictureCache::kMostKept);
    EXPECT_EQ(renderer_->labelPicturesHeld(), heldAfterOneCountdown);
    // Pictures not shown for a while are given back.
    digit.setActive(false);
    for (long i = 0; i <= rt::gl::StampedPictureCache::kKeepFrames; ++i) drawFrame();
    EXPECT_EQ(renderer_->labelPicturesHeld(), 0u);
}

// Handing the scene to the renderer in parts, however small, leaves the picture as it was.
TEST_F(GlRendererTest, SceneHandedOverInPartsDrawsTheSamePicture) {
    buildScene();
    for (int i = 0; i < 6; ++i) {
        rt::GameObject& block = runtime_.createObject("Block");
        block.transform().setLocalPosition({-3.0f + float(i), 1.0f, float(i % 3)});
        auto& body = block.addComponent<rt::MeshRenderer>();
        body.mesh = {i % 2 ? rt::MeshShape::Sphere : rt::MeshShape::RoundedBox, {1.5f, 1.5f, 1.5f}};
        body.material.color = {0.2f + 0.1f * float(i), 0.5f, 0.3f, i == 5 ? 0.5f : 1.0f};
    }
    runtime_.renderSettings().sceneHandOverTriangles = 0;
    const std::vector<uint8_t> whole = drawFrame();
    runtime_.renderSettings().sceneHandOverTriangles = 1;
    const std::vector<uint8_t> parts = drawFrame();
    EXPECT_TRUE(whole == parts);
    expectSceneInPlace(parts);
}

// A playing burst shows its colour over the void; once its time is over nothing is left of it.
TEST_F(GlRendererTest, ParticleBurstShowsWhilePlayingAndEndsByItself) {
    buildScene();
    rt::GameObject& burst = runtime_.createObject("Burst");
    burst.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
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

// The interface's draw list goes over the scene in list order: a later quad covers an earlier one;
// a texture multiplies the colour; the grey-scale flag keeps only the luminance; alpha blends.
TEST_F(GlRendererTest, OverlayQuadsDrawOverTheSceneInListOrder) {
    struct Overlay : rt::OverlayBuilder {
        rt::TextureId blue = 0;
        void build(rt::Runtime&, glm::ivec2, rt::DrawList2D& out) override {
            out.quads.push_back({{0, 0}, {40, 40}, {0, 0}, {1, 1}, {1, 0, 0, 1}, 0, false});       // red
            out.quads.push_back({{20, 20}, {60, 60}, {0, 0}, {1, 1}, {0, 1, 0, 1}, 0, false});     // green over it
            out.quads.push_back({{0, 80}, {40, 120}, {0, 0}, {1, 1}, {1, 1, 1, 1}, blue, false});  // the blue picture
            out.quads.push_back({{0, 140}, {40, 180}, {0, 0}, {1, 1}, {1, 1, 1, 1}, blue, true});  // its grey
            out.quads.push_back({{150, 0}, {190, 40}, {0, 0}, {1, 1}, {1, 1, 1, 0.5f}, 0, false}); // half white
        }
    } overlay;
    buildScene();
    overlay.blue = runtime_.textures()->picture("blue");
    ASSERT_NE(overlay.blue, 0u);
    EXPECT_EQ(runtime_.textures()->size(overlay.blue), glm::ivec2(32, 32));
    runtime_.setOverlayBuilder(&overlay);
    const std::vector<uint8_t> pixels = drawFrame();
    runtime_.setOverlayBuilder(nullptr);

    const Rgb red = at(pixels, {10, 10}), green = at(pixels, {30, 30}), blue = at(pixels, {20, 100}),
              grey = at(pixels, {20, 160}), half = at(pixels, {170, 20});
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 10);
    EXPECT_GT(green.g, 240);
    EXPECT_LT(green.r, 10);
    EXPECT_GT(blue.b, 200);
    EXPECT_LT(blue.r, 40);
    EXPECT_NEAR(grey.r, grey.b, 2);
    EXPECT_NEAR(grey.r, grey.g, 2);
    // Half white over the void: halfway between white and the void just below it.
    const Rgb sky = at(pixels, {170, 50});
    EXPECT_NEAR(half.g, (255 + sky.g) / 2, 12);
    EXPECT_NEAR(half.r, (255 + sky.r) / 2, 12);
}

TEST_F(GlRendererTest, LowerRequestedResolutionIsScaledUpToTheWindow) {
    buildScene();
    rt::Screen& screen = runtime_.screen();
    screen.width = renderer_->pixels().x;
    screen.height = renderer_->pixels().y;
    screen.setResolution(screen.width / 2, screen.height / 2, true);
    const std::vector<uint8_t> pixels = drawFrame();
    expectSceneInPlace(pixels);
}

// Frames measured over budget lower the scene to the slow-frame scale: it still fills the window
// with the same things in the same places, drawn coarser than at the window's resolution.
TEST_F(GlRendererTest, LongFramesDrawTheSceneAtTheSlowScaleScaledUpToTheWindow) {
    buildScene();
    runtime_.renderSettings().slowFrameScale = 0.5f;
    const std::vector<uint8_t> full = drawFrame();
    ASSERT_EQ(drawFrame(), full);  // the scene stands still
    for (int i = 0; i < 60; ++i) renderer_->recordFrame(40.0, 30.0);
    EXPECT_EQ(renderer_->sceneScale(), 0.5f);
    const std::vector<uint8_t> pixels = drawFrame();
    expectSceneInPlace(pixels);
    EXPECT_NE(pixels, full);
}

// The shader warm-up waits for a frame to be on screen, then draws into the targets the next
// frame clears or covers: that frame is the same, pixel for pixel, as one drawn without it, at
// the window's resolution and at a lower one drawn apart and scaled up.
TEST_F(GlRendererTest, ShaderWarmupLeavesTheNextFrameUnchanged) {
    struct Overlay : rt::OverlayBuilder {
        rt::TextureId blue = 0;
        void build(rt::Runtime&, glm::ivec2, rt::DrawList2D& out) override {
            out.quads.push_back({{0, 0}, {40, 40}, {0, 0}, {1, 1}, {1, 0, 0, 0.5f}, 0, false});
            out.quads.push_back({{0, 80}, {40, 120}, {0, 0}, {1, 1}, {1, 1, 1, 1}, blue, false});
        }
    } overlay;
    struct Case {
        const char* name;
        int resolutionDivisor;
    };
    const std::vector<Case> cases = {{"window resolution", 1}, {"half resolution", 2}};
    buildScene();
    overlay.blue = runtime_.textures()->picture("blue");
    runtime_.setOverlayBuilder(&overlay);
    rt::Screen& screen = runtime_.screen();
    screen.width = renderer_->pixels().x;
    screen.height = renderer_->pixels().y;
    rt::ShaderWarmup& warmup = runtime_.shaderWarmup();
    warmup.request();
    runtime_.step(1.0f / 60.0f);
    EXPECT_TRUE(warmup.requested()) << "the first frame is shown before the warm-up";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.setResolution(screen.width / c.resolutionDivisor, screen.height / c.resolutionDivisor, true);
        // The same scene drawn again, without and then with the warm-up before it.
        renderer_->draw(runtime_);
        const std::vector<uint8_t> without = renderer_->readPixels();
        warmup.request();
        renderer_->draw(runtime_);
        EXPECT_FALSE(warmup.requested());
        const std::vector<uint8_t> with = renderer_->readPixels();
        ASSERT_EQ(with.size(), without.size());
        size_t differing = 0;
        for (size_t i = 0; i < with.size(); ++i) differing += with[i] != without[i];
        EXPECT_EQ(differing, 0u);
    }
    runtime_.setOverlayBuilder(nullptr);
}

// A picture drawn much smaller than its size shows the average of its texels (its mipmap levels
// are in), at a power-of-two size and at another: a black and white checkerboard turns grey.
TEST_F(GlRendererTest, PictureDrawnSmallShowsItsAveragedColour) {
    struct Overlay : rt::OverlayBuilder {
        rt::TextureId picture = 0;
        void build(rt::Runtime&, glm::ivec2, rt::DrawList2D& out) override {
            out.quads.push_back({{0, 0}, {3, 3}, {0, 0}, {1, 1}, {1, 1, 1, 1}, picture, false});
        }
    } overlay;
    runtime_.setOverlayBuilder(&overlay);
    for (const int size : {64, 48}) {
        SCOPED_TRACE(size);
        const std::string name = "checker" + std::to_string(size);
        std::vector<uint8_t> checker(size_t(size * size * 4), 255);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if ((x + y) % 2 == 0) std::fill_n(&checker[size_t((y * size + x) * 4)], 3, uint8_t(0));
        ASSERT_TRUE(stbi_write_png((folder_ / "art" / (name + ".png")).string().c_str(), size, size, 4, checker.data(), size * 4));
        overlay.picture = runtime_.textures()->picture(name);
        ASSERT_NE(overlay.picture, 0u);
        const Rgb grey = at(drawFrame(), {1, 1});
        EXPECT_NEAR(grey.r, 128, 3);
        EXPECT_NEAR(grey.g, 128, 3);
        EXPECT_NEAR(grey.b, 128, 3);
    }
    runtime_.setOverlayBuilder(nullptr);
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

namespace {

// The world is drawn the right way round: what stands at -x is on the frame's left, and a
// picture on a quad facing the camera reads as painted (not mirrored, not upside down).
TEST_F(GlRendererTest, TheWorldAndItsPicturesAreDrawnTheRightWayRound) {
    // A picture whose quarters differ: red top-left, green top-right, blue bottom-left, white bottom-right.
    constexpr int n = 32;
    std::vector<uint8_t> quarters(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &quarters[size_t((y * n + x) * 4)];
            const bool top = y < n / 2, left = x < n / 2;
            if (top && left) p[1] = p[2] = 0;
            else if (top) p[0] = p[2] = 0;
            else if (left) p[0] = p[1] = 0;
        }
    ASSERT_TRUE(stbi_write_png((folder_ / "art" / "quarters.png").string().c_str(), n, n, 4, quarters.data(), n * 4));
    runtime_.renderSettings().fogColor = glm::vec4(kFog, 1.0f);
    rt::GameObject& camera = runtime_.createObject("Camera");
    camera.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    camera.addComponent<rt::Camera>();
    rt::GameObject& prop = runtime_.createObject("Prop");
    prop.transform().setLocalPosition({-3.0f, 2.5f, 0.0f});
    auto& body = prop.addComponent<rt::MeshRenderer>();
    body.mesh = {rt::MeshShape::Box, {1.5f, 1.5f, 1.5f}};
    body.material.color = kTileColor;
    rt::GameObject& board = runtime_.createObject("Board");
    board.transform().setLocalPosition({0.0f, -1.5f, 0.0f});
    auto& sprite = board.addComponent<rt::SpriteRenderer>();
    sprite.sprite.picture = "quarters";
    sprite.size = {3.0f, 3.0f};

    const std::vector<uint8_t> pixels = drawFrame();
    const glm::ivec2 size = renderer_->pixels();
    int propLeft = 0, propRight = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const Rgb p = at(pixels, {x, y});
            if (p.r > p.g + 60 && p.r > p.b + 60 && y < size.y / 2) (x < size.x / 2 ? propLeft : propRight) += 1;
        }
    EXPECT_GT(propLeft, 100);
    EXPECT_EQ(propRight, 0);

    // Sprites take some of the scene's light and fog: a quarter is told by its leading channel.
    const auto named = [](const Rgb& p) -> std::string {
        if (p.r > p.g + 50 && p.r > p.b + 50) return "red";
        if (p.g > p.r + 50 && p.g > p.b + 50) return "green";
        if (p.b > p.r + 50 && p.b > p.g + 50) return "blue";
        if (std::min({p.r, p.g, p.b}) > 130 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 60) return "white";
        return "other";
    };
    struct Case {
        glm::vec2 at;  // on the board, board units from its middle, y up
        const char* colour;
    };
    const Case cases[] = {
        {{-0.75f, 0.75f}, "red"}, {{0.75f, 0.75f}, "green"}, {{-0.75f, -0.75f}, "blue"}, {{0.75f, -0.75f}, "white"}};
    for (const Case& c : cases) {
        const Rgb p = at(pixels, project({c.at.x, -1.5f + c.at.y, 0.0f}));
        EXPECT_EQ(named(p), c.colour) << "at " << c.at.x << "," << c.at.y << ": " << p.r << "," << p.g << "," << p.b;
    }
}

}  // namespace

namespace {

// A blob shadow lies on the tile below its caster: full under one standing there, smaller and
// fainter under one in the air, none under one over the void.
TEST_F(GlRendererTest, BlobShadowsLieOnTheTileBelowAndShrinkWithHeight) {
    runtime_.renderSettings().fogColor = glm::vec4(kFog, 1.0f);
    const glm::quat lookingDown = rt::lookRotation(glm::vec3(0.0f, -1.0f, 1.0f));
    rt::GameObject& camera = runtime_.createObject("Camera");
    camera.transform().setLocalPosition({0.0f, 8.0f, -8.0f});
    camera.transform().setLocalRotation(lookingDown);
    camera.addComponent<rt::Camera>();
    constexpr int kTileLayer = 3;
    rt::GameObject& tile = runtime_.createObject("Tile");
    tile.layer = kTileLayer;
    tile.transform().setLocalPosition({0.0f, -0.25f, 0.0f});
    tile.addComponent<rt::BoxCollider>(glm::vec3(6.0f, 0.5f, 6.0f));
    auto& body = tile.addComponent<rt::MeshRenderer>();
    body.mesh = {rt::MeshShape::Box, {6.0f, 0.5f, 6.0f}};
    body.material.color = {0.95f, 0.95f, 0.9f, 1.0f};

    struct Case {
        const char* caster;
        glm::vec3 at;
    };
    const Case cases[] = {{"standing", {-1.5f, 0.0f, 0.0f}}, {"in the air", {1.5f, 1.5f, 0.0f}}, {"over the void", {0.0f, 0.0f, 4.5f}}};
    for (const Case& c : cases) {
        rt::GameObject& caster = runtime_.createObject(c.caster);
        caster.transform().setLocalPosition(c.at);
        auto& shadow = caster.addComponent<rt::BlobShadow>();
        shadow.diameter = 1.2f;
        shadow.color = {0.0f, 0.0f, 0.0f, 0.6f};
        shadow.fadeHeight = 3.0f;
        shadow.layers = 1u << kTileLayer;
    }
    std::vector<rt::BlobShadow*> shadows = runtime_.findObjectsOfType<rt::BlobShadow>();
    // The same moment drawn without the shadows and with them, once a physics step has placed the
    // tile (shadows see the world as the last step left it).
    runtime_.step(runtime_.time().fixedDeltaTime);
    drawFrame();
    for (rt::BlobShadow* s : shadows) s->setEnabled(false);
    renderer_->draw(runtime_);
    const std::vector<uint8_t> without = renderer_->readPixels();
    for (rt::BlobShadow* s : shadows) s->setEnabled(true);
    renderer_->draw(runtime_);
    const std::vector<uint8_t> with = renderer_->readPixels();
    rt::CameraView view;
    view.position = camera.transform().localPosition();
    view.rotation = lookingDown;
    // Pixels around where the shadow would lie that the shadows darken.
    const auto darkAround = [&](glm::vec3 ground) {
        const glm::ivec2 centre(*view.toScreen(ground, glm::vec2(renderer_->pixels())));
        int dark = 0;
        for (int y = -20; y <= 20; ++y)
            for (int x = -25; x <= 25; ++x) {
                const Rgb a = at(without, centre + glm::ivec2(x, y)), b = at(with, centre + glm::ivec2(x, y));
                dark += b.r + b.g + b.b < a.r + a.g + a.b - 30;
            }
        return dark;
    };
    const int standing = darkAround({-1.5f, 0.0f, 0.0f});
    const int inTheAir = darkAround({1.5f, 0.0f, 0.0f});
    const int overTheVoid = darkAround({0.0f, 0.0f, 4.5f});
    EXPECT_GT(standing, 200);
    EXPECT_GT(inTheAir, 20);
    EXPECT_LT(inTheAir, standing / 2);
    EXPECT_EQ(overTheVoid, 0);
}

}  // namespace

namespace {

// The void has depth: it darkens toward straight down, faint motes hang in it, and what falls
// into it fades by degrees, visible for a while, then gone.
TEST_F(GlRendererTest, TheVoidDarkensDownwardAndWhatFallsFadesByDegrees) {
    runtime_.renderSettings().fogColor = glm::vec4(kFog, 1.0f);
    const rt::RenderSettings& settings = runtime_.renderSettings();
    const glm::quat lookingDown = rt::lookRotation(glm::vec3(0.0f, -1.2f, 1.0f));
    rt::GameObject& camera = runtime_.createObject("Camera");
    camera.transform().setLocalPosition({0.0f, 12.0f, -10.0f});
    camera.transform().setLocalRotation(lookingDown);
    camera.addComponent<rt::Camera>();
    // Falling blocks in a row across the view, each deeper below the void's top than the last.
    const float depths[] = {0.5f, 4.0f, 8.0f, settings.voidDepth + 1.0f};
    std::vector<glm::vec3> tops;
    for (int i = 0; i < 4; ++i) {
        rt::GameObject& block = runtime_.createObject("Block");
        const glm::vec3 p(-4.5f + 3.0f * i, settings.voidTop - depths[i], 0.0f);
        block.transform().setLocalPosition(p);
        auto& body = block.addComponent<rt::MeshRenderer>();
        body.mesh = {rt::MeshShape::Box, {1.5f, 0.2f, 1.5f}};
        body.material.color = kTileColor;
        tops.push_back(p + glm::vec3(0.0f, 0.1f, 0.0f));
    }
    const std::vector<uint8_t> pixels = drawFrame();
    rt::CameraView view;
    view.position = camera.transform().localPosition();
    view.rotation = lookingDown;
    const glm::ivec2 size = renderer_->pixels();
    // How far each block stands out from the void just beside it.
    std::vector<int> contrast;
    for (const glm::vec3& p : tops) {
        const glm::ivec2 centre(*view.toScreen(p, glm::vec2(size)));
        const glm::ivec2 beside(*view.toScreen(p + glm::vec3(0.0f, 0.0f, -1.6f), glm::vec2(size)));
        const Rgb a = at(pixels, centre), b = at(pixels, beside);
        contrast.push_back(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b));
    }
    EXPECT_GT(contrast[0], 150);
    EXPECT_GT(contrast[0], contrast[1]);
    EXPECT_GT(contrast[1], contrast[2]);
    EXPECT_GT(contrast[2], 15) << "still seen, deep down";
    EXPECT_LT(contrast[3], 6) << "gone in the fog";

    // Straight down is darker than the void near the top of the frame.
    const Rgb high = at(pixels, {4, size.y / 8}), low = at(pixels, {4, size.y - 4});
    EXPECT_LT(low.r + low.g + low.b, high.r + high.g + high.b - 40);
    // Motes: specks lighter than the void around them.
    int motes = 0;
    for (int y = 2; y < size.y - 2; ++y)
        for (int x = 2; x < size.x - 2; ++x) {
            const Rgb p = at(pixels, {x, y}), l = at(pixels, {x - 2, y}), r = at(pixels, {x + 2, y});
            motes += p.g > l.g + 12 && p.g > r.g + 12 && p.r > l.r + 12;
        }
    EXPECT_GT(motes, 5);
}

}  // namespace
