// A frame of pointer dispatch over a canvas of 200 buttons laid out by a grid,
// with ten fingers on the screen: every frame each finger moves, and every
// tenth frame all of them lift and press again (ten presses, releases and
// clicks). The grid is laid out and every event hit-tested as in play. A
// steady-state frame must allocate nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

constexpr int kWidgets = 200;  // a grid of 20 x 10 cells of 50 x 50 pixels on a 1000 x 500 screen
constexpr int kFingers = 10;
constexpr int kFramesPerTap = 10;
constexpr int kWarmUpFrames = 3 * kFramesPerTap;

std::uint64_t g_clicks = 0;

void onClick() { ++g_clicks; }

class UiScene {
public:
    UiScene() {
        auto module = std::make_unique<engine::UiSystem>();
        ui = module.get();
        bench.engine.addModule(std::move(module));
        ui->screen().setResolution(1000, 500, true);

        engine::GameObject& canvas = bench.scene->createObject("Canvas", true);
        canvas.addComponent<engine::Canvas>();
        engine::GridLayoutGroup& grid = canvas.addComponent<engine::GridLayoutGroup>();
        grid.cellSize = {50.0f, 50.0f};
        for (int i = 0; i < kWidgets; ++i) {
            engine::GameObject& cell = canvas.createChild("Button" + std::to_string(i), true);
            engine::Image& image = cell.addComponent<engine::Image>();
            engine::Button& button = cell.addComponent<engine::Button>();
            button.targetGraphic = engine::Ref<engine::Graphic>(image);
            button.onClick.add(&onClick);
        }
    }

    // Finger f goes down on the centre of a button of row f (a different
    // column each cycle), wiggles two pixels each frame, and lifts in the
    // cycle's last frame over the same button, so that each cycle clicks ten times.
    void script(std::uint64_t frame) {
        engine::ScriptedInput& device = bench.engine.device();
        const int phase = static_cast<int>(frame % kFramesPerTap);
        const int cycle = static_cast<int>(frame / kFramesPerTap);
        for (int f = 0; f < kFingers; ++f) {
            const float column = static_cast<float>((f * 3 + cycle) % 20);
            const float wiggle = phase % 2 == 0 ? 0.0f : 2.0f;
            const engine::Vec2 at{25.0f + 50.0f * column + wiggle, 475.0f - 50.0f * static_cast<float>(f)};
            if (phase == 0) device.touchBegin(f, at);
            else if (phase == kFramesPerTap - 1) device.touchEnd(f);
            else device.touchMove(f, at);
        }
    }

    void step() {
        script(frame_++);
        bench.engine.step(bench::kFrameDelta);
    }

    bench::BenchEngine bench;
    engine::UiSystem* ui = nullptr;

private:
    std::uint64_t frame_ = 0;
};

void BM_UiPointerDispatch200Widgets10Touches(benchmark::State& state) {
    UiScene scene;
    for (int i = 0; i < kWarmUpFrames; ++i) scene.step();
    const std::uint64_t clicksBefore = g_clicks;

    bench::AllocationMeter meter;
    std::int64_t frames = 0;
    for (auto _ : state) {
        meter.start();
        scene.step();
        meter.stop();
        ++frames;
    }
    // Each cycle clicks once per finger: the press and the release land on one button.
    const std::uint64_t expected = static_cast<std::uint64_t>(frames / kFramesPerTap) * kFingers;
    if (g_clicks - clicksBefore < expected) {
        state.SkipWithError("a tap missed its button");
        return;
    }
    meter.report(state, "allocs_per_frame");
    state.SetItemsProcessed(frames * kFingers);
}

}  // namespace

BENCHMARK(BM_UiPointerDispatch200Widgets10Touches);
