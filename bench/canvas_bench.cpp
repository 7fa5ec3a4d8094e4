// Cost of the interface's work per drawn frame: laying out and filling the 2D overlay of a busy
// screen (40 buttons with rich-text labels over a panel, a bar, a counter that changes every
// frame) at two window sizes, and one pointer raycast into it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Runtime.hpp"
#include "runtime/render/DrawList2D.hpp"
#include "runtime/ui/BuiltinSprites.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasSystem.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/UIObject.hpp"

namespace {

// Even, because the buttons fill two columns: 40 gives 20 rows, the last at y = 800 - 80 * 19 =
// -720.
constexpr int kButtons = 40;

// Textures that cost nothing, so the figures are the interface's own work.
class NullTextures : public rt::TextureStore {
public:
    rt::TextureId picture(std::string_view) override { return 1; }
    glm::ivec2 size(rt::TextureId) const override { return {128, 128}; }
    // Ids handed out here start at 2, since next_ is raised before it is returned; 1 stays the id
    // that picture() gives for every name.
    rt::TextureId create(int, int) override { return ++next_; }
    void update(rt::TextureId, int, int, int, int, const uint8_t*) override {}

private:
    rt::TextureId next_ = 1;
};

// Member order matters: system is initialised from runtime, so runtime must be declared above it.
// Both exist before the constructor body creates its first object.
struct Screen {
    rt::Runtime runtime{1};
    NullTextures textures;
    rt::CanvasSystem& system = rt::CanvasSystem::install(runtime, std::string(GAME_SOURCE_DIR) + "/data");
    // Points at a label owned by the scene, set at the end of the constructor; BM_BuildOverlay
    // rewrites its text.
    rt::Label* counter = nullptr;

    Screen() {
        runtime.setTextures(&textures);
        rt::GameObject& canvas = runtime.createObject("Canvas");
        canvas.addComponent<rt::Canvas>().layer = rt::CanvasLayer::Screen;
        rt::GameObject& panel = rt::createStretchedUIObject(runtime, "Panel", &canvas);
        auto& back = panel.addComponent<rt::Image>();
        back.sprite.picture = "@rounded";
        back.type = rt::Image::Type::Sliced;
        back.borders = rt::BuiltinSprites::bordersOf("@rounded");
        for (int i = 0; i < kButtons; ++i) {
            // Column from i % 2, row from i / 2: button 5 lands at {270, 640}. The spacing of 540
            // by 80 against a size of 500 by 70 leaves gaps of 40 and 10, so no buttons overlap.
            const glm::vec2 at{-270.0f + 540.0f * static_cast<float>(i % 2), 800.0f - 80.0f * static_cast<float>(i / 2)};
            rt::GameObject& b = rt::createUIObject(runtime, "Button", &panel, {0.5f, 0.5f}, at, {500, 70});
            auto& image = b.addComponent<rt::Image>();
            image.sprite.picture = "@button";
            image.type = rt::Image::Type::Sliced;
            image.borders = rt::BuiltinSprites::bordersOf("@button");
            b.addComponent<rt::Button>();
            rt::GameObject& text = rt::createStretchedUIObject(runtime, "Text", &b);
            text.addComponent<rt::Label>().setText("<b>Item</b> <color=#FFD23F>" + std::to_string(i * 125) + "</color>");
        }
        rt::GameObject& bar = rt::createUIObject(runtime, "Bar", &panel, {0.5f, 0.0f}, {0, 100}, {800, 40});
        auto& fill = bar.addComponent<rt::Image>();
        fill.type = rt::Image::Type::Filled;
        fill.fillAmount = 0.4f;
        rt::GameObject& coins = rt::createUIObject(runtime, "Coins", &panel, {0.5f, 1.0f}, {0, -60}, {600, 100});
        counter = &coins.addComponent<rt::Label>();
        counter->fontSize = 96.0f;
    }
};

// Building the screen stays outside the timed loop; setting the counter's text is inside it, as
// part of the frame's cost.
void BM_BuildOverlay(benchmark::State& state) {
    Screen screen;
    const glm::ivec2 window{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    rt::DrawList2D list;
    int64_t coins = 0;
    // Read before the loop, so the first build's one-off work is in the difference: 40 extra
    // layouts over 1000 iterations would add 0.04 per frame.
    const std::size_t layoutsBefore = screen.system.textLayouts();
    for (auto _ : state) {
        // Adding 7 first gives 7, 14, 21 and so on, so no two frames in a row show the same text.
        screen.counter->setText(std::to_string(coins += 7));
        // Emptied each frame so that the quads counter read after the loop describes the last
        // frame, not a running total.
        list.clear();
        screen.system.build(screen.runtime, window, list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
    // Only the counter changes from frame to frame; the 40 button labels are laid out once.
    state.counters["layouts/frame"] = benchmark::Counter(static_cast<double>(screen.system.textLayouts() - layoutsBefore),
                                                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildOverlay)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Screen screen;
    // Kept outside the loop so its storage can be reused from one raycast to the next.
    std::vector<rt::GameObject*> hits;
    for (auto _ : state) {
        screen.system.raycast({270.0f, 400.0f}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
