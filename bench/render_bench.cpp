// Drawing cost of the match scene: a 4x4 arena with 20 bots, stickers shown by the rounds and
// particles running, the match's interface on top, drawn for 600 frames into an offscreen window at 540x960 and at 1080x1920.
// Prints, per size, the frame's own work (simulation and drawing up to glFinish: mean and 99th
// percentile), the draw calls and the 3D scene's triangles per frame, how many frames drew the
// scene at the slow-frame scale (frames are timed as in the game, so long ones lower it), and the
// time from start to the first drawn frame.
// Run under SDL_VIDEODRIVER=offscreen (set when unset); LP_NUM_THREADS limits Mesa's threads. The
// two-core figure: LP_NUM_THREADS=2 taskset -c 0,1 build/release/render_bench
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "boot/StartScene.hpp"
#include "boot/autoplay/AutoplayPilot.hpp"
#include "boot/autoplay/AutoplaySettings.hpp"
#include "core/content/ContentLoader.hpp"
#include "match/GameController.hpp"
#include "match/GameplayScene.hpp"
#include "match/Player.hpp"
#include "runtime/FrameStats.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/gl/GlRenderer.hpp"
#include "runtime/render/ParticleEffect.hpp"
#include "runtime/sdl/SdlWindow.hpp"
#include "runtime/ui/CanvasSystem.hpp"
#include "GameTexts.hpp"
#include "QuickRun.hpp"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kBots = 20;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kConfettiEvery = 90;  // frames between confetti bursts on the player

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

const int kFrames = QuickRun() ? 30 : 600;

int runSize(glm::ivec2 size, const std::filesystem::path& data) {
    const Clock::time_point start = Clock::now();
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "render_bench_prefs";
    std::filesystem::create_directories(prefs);
    std::ostringstream quiet;
    Content content = ContentLoader::Load(data);
    for (LevelConfig& level : content.levels) {
        level.MapType = MAP_TYPE::SQUARE_4X4;
        level.BotAmount = kBots;
    }
    const GameplayData gameplay = GameplayData::Load(data);
    rt::Runtime runtime(1);
    runtime.setPreferences(rt::Preferences::Open(prefs, quiet));

    std::string error;
    rt::sdl::WindowOptions options;
    options.size = size;
    options.vsync = false;
    auto window = rt::sdl::SdlWindow::open(options, error);
    if (!window) {
        std::cout << "render_bench: no GL context (" << error << ")\n";
        return 1;
    }
    rt::gl::GlRenderer renderer(data / "art", quiet);
    if (!renderer.init(runtime, error)) {
        std::cout << "render_bench: " << error << "\n";
        return 1;
    }
    renderer.setPixels(window->drawableSize());
    rt::CanvasSystem::install(runtime, data);  // the match's interface is drawn too

    BuildStartScene(runtime, std::move(content));
    GameController& gc = BuildGameplayScene(runtime, gameplay);
    runtime.createObject("Autoplay").addComponent<AutoplayPilot>().settings = AutoplaySettings::Load(data);
    gc.Init(1);
    gc.StartGame();

    rt::FrameStats stats;
    double firstFrameMs = 0.0;
    double triangleSum = 0.0;
    int scaledFrames = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const Clock::time_point frameStart = Clock::now();
        if (renderer.sceneScale() < 1.0f) ++scaledFrames;
        window->pumpEvents(runtime);
        if (frame % kConfettiEvery == 0 && Player::Instance() && Player::Instance()->confettiFx)
            Player::Instance()->confettiFx->play();
        runtime.step(kFrameSeconds);
        renderer.finishFrame();
        const Clock::time_point end = Clock::now();
        if (frame == 0) firstFrameMs = millis(end - start);
        stats.record(millis(end - frameStart), millis(end - frameStart), renderer.lastDrawCalls());
        triangleSum += static_cast<double>(renderer.lastSceneTriangles());
        window->swap();
        renderer.recordFrame(millis(Clock::now() - frameStart), millis(end - frameStart));
    }
    std::printf("%dx%d: work_ms mean %.2f p99 %.2f, draw calls per frame %.1f, scene triangles per frame %.0f, scene at "
                "%.2f scale in %d frames, start to first frame %.0f ms\n",
                size.x, size.y, stats.meanWorkMs(), stats.p99WorkMs(), stats.meanDrawCalls(), triangleSum / kFrames,
                runtime.renderSettings().slowFrameScale, scaledFrames, firstFrameMs);
    renderer.detach(runtime);
    runtime.quit();
    std::filesystem::remove_all(prefs);
    return 0;
}
}  // namespace

// The designer data folder may be given as the only argument (default: the game's data/).
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path data = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(GAME_SOURCE_DIR) / "data";
    InstallGameTexts(data);
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("render_bench: %d frames, 4x4 arena, %d bots, LP_NUM_THREADS=%s\n", kFrames, kBots, threads ? threads : "(all)");
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)})
        if (runSize(size, data) != 0) return 1;
    return 0;
}
