// Cost of the frame loop under its two common loads: many live components and many running
// timed sequences, and the heap allocations a steady-state frame makes (the goal is none): of
// the bare loop, and of a match frame drawn with its interface into an offscreen window.
//
// Index: allocation counting - loads - benchmarks
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <sstream>
#include <utility>

#include "boot/StartScene.hpp"
#include "core/content/ContentLoader.hpp"
#include "match/Bot.hpp"
#include "match/FallStreak.hpp"
#include "match/GameController.hpp"
#include "match/GameplayScene.hpp"
#include "match/Player.hpp"
#include "boot/autoplay/AutoplayPilot.hpp"
#include "boot/autoplay/AutoplaySettings.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/gl/GlRenderer.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/sdl/SdlWindow.hpp"
#include "runtime/ui/CanvasSystem.hpp"
#include "ui/GUIManager.hpp"
#include "GameTexts.hpp"
#include "QuickRun.hpp"

// --- allocation counting ---
// Every form of the global operator new is replaced so that no allocation escapes the count.
// The counter has to be global: operator new has no other place to report to.
// The replacements pair malloc with free themselves; GCC cannot see that through inlining and
// would warn about a new/free mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
uint64_t g_allocations = 0;

void* Allocate(std::size_t size) {
    ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const auto alignment = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;  // aligned_alloc wants a multiple
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}
void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return OrThrow(AllocateAligned(size, align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return OrThrow(AllocateAligned(size, align)); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

// --- loads ---
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kComponents = 10000;
constexpr int kSequences = 1000;

struct EmptyUpdate : rt::Component {
    void update() override {}
};

struct SequenceRunner : rt::Component {};

void AddComponents(rt::Runtime& runtime) {
    for (int i = 0; i < kComponents; ++i) runtime.createObject("Prop").addComponent<EmptyUpdate>();
}

// Each sequence waits its own game-time interval, spread evenly over 0.1 .. 1 s, forever.
void AddSequences(rt::Runtime& runtime, uint64_t& resumptions) {
    SequenceRunner& runner = runtime.createObject("Runner").addComponent<SequenceRunner>();
    for (int i = 0; i < kSequences; ++i) {
        const double interval = 0.1 + 0.9 * i / (kSequences - 1);
        runner.startSequence([](double wait, uint64_t& count) -> rt::Sequence {
            for (;;) {
                co_await rt::seconds(wait);
                ++count;
            }
        }(interval, resumptions));
    }
}

// Long enough for every sequence to have waited through its interval at least twice.
void WarmUp(rt::Runtime& runtime) {
    for (int frame = 0; frame < 180; ++frame) runtime.step(kFrame);
}

// --- benchmarks ---

void BM_ComponentUpdates(benchmark::State& state) {
    rt::Runtime runtime;
    AddComponents(runtime);
    WarmUp(runtime);
    for (auto _ : state) runtime.step(kFrame);
    // Frame time per live component: its update plus the late update pass and the fixed update
    // passes of the physics steps (five every six frames at 60 frames per second).
    state.counters["time_per_component"] = benchmark::Counter(
        kComponents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdates)->Unit(benchmark::kMicrosecond);

void BM_SequenceResumptions(benchmark::State& state) {
    rt::Runtime runtime;
    uint64_t resumptions = 0;
    AddSequences(runtime, resumptions);
    WarmUp(runtime);
    const uint64_t before = resumptions;
    for (auto _ : state) runtime.step(kFrame);
    const auto resumed = static_cast<double>(resumptions - before);
    state.counters["resumptions_per_frame"] = resumed / static_cast<double>(state.iterations());
    // Frame time per resumption, the scan of the sequences still waiting included.
    state.counters["time_per_resumption"] =
        benchmark::Counter(resumed, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceResumptions)->Unit(benchmark::kMicrosecond);

void BM_SteadyStateAllocations(benchmark::State& state) {
    rt::Runtime runtime;
    uint64_t resumptions = 0;
    AddComponents(runtime);
    const uint64_t beforeSetUp = g_allocations;
    AddSequences(runtime, resumptions);
    if (g_allocations == beforeSetUp) state.SkipWithError("allocations are not being counted");
    WarmUp(runtime);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = g_allocations;
        runtime.step(kFrame);
        allocations += g_allocations - before;  // the frame only, not the benchmark's own bookkeeping
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyStateAllocations)->Unit(benchmark::kMicrosecond);

// What the drawn match's events change, looked at after each frame. A frame is one of events when
// anything below differs from the frame before: a shove starting (a bot's kill window opens
// again), a bot going limp or starting to get up (its root collider switched), a get-up ending
// (the bot stands again), a fall over the edge (its streak starts) or out of the match, a kill, a
// round's sticker, its tiles dropping or coming back, an object made or destroyed, the match
// ending, or a screen, popup or notice shown or closed. The countdown's ticks are steady play:
// only a label and a scale change.
struct BotState {
    const Bot* bot = nullptr;
    float hitTime = 0.0f;
    bool ragDoll = false;
    bool rootCollider = false;
    bool streaking = false;
};
struct MatchEvents {
    int round = 0;
    bool tilesDown = false;
    bool matchOver = false;
    size_t objects = 0;
    size_t botsInPlay = 0;
    int kills = 0;
    const void* screen = nullptr;
    const void* popup = nullptr;
    size_t notices = 0;
    std::array<BotState, 32> bots{};
    size_t botCount = 0;
};

MatchEvents LookAt(rt::Runtime& runtime, const GameController& gc) {
    MatchEvents e;
    e.round = gc.RoundCount();
    e.tilesDown = gc.isPlatformFalling;
    e.matchOver = gc.IsLevelPassed();
    e.objects = runtime.objects().size();
    e.botsInPlay = gc.Bots().size();
    e.kills = Player::Instance() ? Player::Instance()->KillCount() : 0;
    if (const GUIManager* gui = GUIManager::Existing()) {
        e.screen = gui->GetCurrentScreen();
        e.popup = gui->GetTopPopup();
        e.notices = gui->ShowingNotifications().size();
    }
    for (const Bot* bot : runtime.findObjectsOfType<Bot>()) {
        if (e.botCount == e.bots.size()) break;
        BotState& b = e.bots[e.botCount++];
        b.bot = bot;
        b.hitTime = bot->HitTime();
        b.ragDoll = bot->IsRagDoll();
        const rt::Collider* root = bot->gameObject().getComponent<rt::Collider>();
        b.rootCollider = root && root->enabled();
        const FallStreak* streak = bot->gameObject().getComponent<FallStreak>();
        b.streaking = streak && streak->Streaking();
    }
    return e;
}

bool SomethingHappened(const MatchEvents& before, const MatchEvents& after) {
    if (before.round != after.round || before.tilesDown != after.tilesDown || before.matchOver != after.matchOver ||
        before.objects != after.objects || before.botsInPlay != after.botsInPlay || before.kills != after.kills ||
        before.screen != after.screen || before.popup != after.popup || before.notices != after.notices ||
        before.botCount != after.botCount)
        return true;
    for (size_t i = 0; i < after.botCount; ++i) {
        const BotState& was = before.bots[i];
        const BotState& is = after.bots[i];
        if (was.bot != is.bot || is.hitTime > was.hitTime || was.ragDoll != is.ragDoll ||
            was.rootCollider != is.rootCollider || was.streaking != is.streaking)
            return true;
    }
    return false;
}

// A match on a 4x4 arena with 20 bots, the pilot playing, drawn at 540x960 with its interface;
// past its first seconds (the first round under way), through shoves, falls, rounds and drops.
void BM_DrawnMatchFrameAllocations(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path data = std::filesystem::path(GAME_SOURCE_DIR) / "data";
    InstallGameTexts(data);
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "frame_loop_bench_prefs";
    std::filesystem::create_directories(prefs);
    std::ostringstream quiet;
    Content content = ContentLoader::Load(data);
    for (LevelConfig& level : content.levels) {
        level.MapType = MAP_TYPE::SQUARE_4X4;
        level.BotAmount = 20;
    }
    const GameplayData gameplay = GameplayData::Load(data);
    {
        rt::Runtime runtime(1);
        runtime.setPreferences(rt::Preferences::Open(prefs, quiet));
        std::string error;
        rt::sdl::WindowOptions options;
        options.size = {540, 960};
        options.vsync = false;
        auto window = rt::sdl::SdlWindow::open(options, error);
        if (!window) {
            state.SkipWithError("no GL context");
            return;
        }
        rt::gl::GlRenderer renderer(data / "art", quiet);
        if (!renderer.init(runtime, error)) {
            state.SkipWithError("the shaders do not build");
            return;
        }
        renderer.setPixels(window->drawableSize());
        rt::CanvasSystem::install(runtime, data);
        BuildStartScene(runtime, std::move(content));
        GameController& gc = BuildGameplayScene(runtime, gameplay);
        runtime.createObject("Autoplay").addComponent<AutoplayPilot>().settings = AutoplaySettings::Load(data);
        gc.Init(1);
        gc.StartGame();
        for (int frame = 0; frame < 300; ++frame) runtime.step(kFrame);
        // What a frame of play changes when something happens in it: a frame that changes none of
        // it counts as steady play. (Looked at outside the counted frame.)
        MatchEvents previous = LookAt(runtime, gc);
        uint64_t allocations = 0;
        int64_t allocatingFrames = 0;
        int64_t steadyFrames = 0;
        int64_t allocatingSteadyFrames = 0;
        for (auto _ : state) {
            const uint64_t counted = g_allocations;
            runtime.step(kFrame);
            renderer.finishFrame();
            const uint64_t made = g_allocations - counted;
            allocations += made;
            if (made != 0) ++allocatingFrames;
            const MatchEvents now = LookAt(runtime, gc);
            if (!SomethingHappened(previous, now)) {
                ++steadyFrames;
                if (made != 0) ++allocatingSteadyFrames;
            }
            previous = now;
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
        // Frames that allocated at all: a shove, a fall or a round's change builds and frees things;
        // a frame of steady play (steady_frames of them) allocates nothing, but where it draws a
        // letter for the first time at its size (the font's cache takes it in).
        state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
        state.counters["steady_frames"] = static_cast<double>(steadyFrames);
        state.counters["allocating_steady_frames"] = static_cast<double>(allocatingSteadyFrames);
        renderer.detach(runtime);
        runtime.quit();
    }
    std::filesystem::remove_all(prefs);
}
BENCHMARK(BM_DrawnMatchFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(QuickRun() ? 30 : 600);

}  // namespace

BENCHMARK_MAIN();
