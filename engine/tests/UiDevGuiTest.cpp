#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tests/UiFixture.hpp"
#include "engine/ui/DevGui.hpp"

using namespace engine;
using namespace engine::uitestkit;

namespace {

// A developer panel: a window with a title label, a reset button, a toggle,
// a slider, a name field and a mode selection, drawn in the orange skin.
class DebugPanel : public Behaviour {
public:
    int resets = 0;
    bool godMode = false;
    float speed = 0.5f;
    std::string name = "hero";
    int mode = 0;
    Rect windowRect{10, 10, 400, 300};

    void onDevGui() override {
        DevGui& gui = UiSystem::current().devGui();
        gui.setSkin("Orange");
        windowRect = gui.window(0, windowRect, "Debug", [&](int) {
            gui.label({10, 20, 200, 30}, "Tuning", 23);
            if (gui.button({10, 60, 100, 30}, "Reset")) ++resets;
            godMode = gui.toggle({10, 100, 100, 30}, godMode, "God mode");
            speed = gui.slider({10, 140, 200, 20}, speed, 0.0f, 2.0f);
            name = gui.textField({10, 170, 200, 20}, name, "Name");
            mode = gui.selectionGrid({10, 200, 200, 20}, mode, {"Walk", "Run", "Fly"}, 3);
            gui.dragWindow();
        });
        gui.setSkin("");
        gui.box({0, 0, 50, 50}, "Im\na\ntest\nBox");
    }
};

class UiDevGui : public UiTest {
protected:
    DevGui& gui() { return ui->devGui(); }
};

}  // namespace

TEST_F(UiDevGui, ThePassRecordsEveryControlInOrder) {
    object("Panel").addComponent<DebugPanel>();
    frame();

    const std::vector<DevGuiCall>& calls = gui().calls();
    std::vector<std::string> seen;
    for (const DevGuiCall& c : calls) seen.push_back(c.name + "@" + std::to_string(c.windowId) + "/" + c.skin);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Window#0@-1/Orange", "Tuning@0/Orange", "Reset@0/Orange", "God mode@0/Orange",
                                        "Slider#0@0/Orange", "Name@0/Orange", "SelectionGrid#0@0/Orange",
                                        "DragWindow#0@0/Orange", "Im\na\ntest\nBox@-1/"}));
    EXPECT_EQ(calls[0].text, "Debug");
    EXPECT_EQ(calls[1].fontSize, 23);
    EXPECT_FALSE(calls[2].on);
    EXPECT_EQ(calls[4].value, 0.5f);
    EXPECT_EQ(calls[4].max, 2.0f);
    EXPECT_EQ(calls[6].text, "Walk");
    EXPECT_EQ(gui().count(DevGuiControl::Button), 1);

    frame();  // every pass starts afresh
    EXPECT_EQ(gui().calls().size(), calls.size());
}

TEST_F(UiDevGui, ScriptedInputIsUsedInTheNextPassOnly) {
    DebugPanel& panel = object("Panel").addComponent<DebugPanel>();
    frame();

    gui().scriptClick("Reset");
    gui().scriptToggle("God mode", true);
    gui().scriptSlider("Slider#0", 5.0f);  // clamped to the slider's range
    gui().scriptText("Name", "villain");
    gui().scriptSelect("SelectionGrid#0", 2);
    gui().scriptWindowMove(0, {30, -5});
    frame();
    EXPECT_EQ(panel.resets, 1);
    EXPECT_TRUE(panel.godMode);
    EXPECT_EQ(panel.speed, 2.0f);
    EXPECT_EQ(panel.name, "villain");
    EXPECT_EQ(panel.mode, 2);
    EXPECT_EQ(panel.windowRect, (Rect{40, 5, 400, 300}));
    EXPECT_TRUE(gui().find(DevGuiControl::Button, "Reset")->on);

    frame();  // the click was used up
    EXPECT_EQ(panel.resets, 1);
    EXPECT_FALSE(gui().find(DevGuiControl::Button, "Reset")->on);
    EXPECT_TRUE(panel.godMode);  // the panel keeps what it was given

    gui().scriptClick("Quit");  // nothing of that name is drawn
    frame();
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "no Button named Quit"));
}

TEST_F(UiDevGui, ControlsOutsideThePassAreRefused) {
    EXPECT_FALSE(gui().inPass());
    EXPECT_FALSE(gui().button({0, 0, 10, 10}, "Reset"));
    EXPECT_EQ(gui().slider({}, 0.3f, 0.0f, 1.0f), 0.3f);
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_TRUE(gui().calls().empty());

    // Driven by hand, without the engine's frame.
    gui().beginPass();
    gui().scriptClick("Later");  // scripts made during a pass wait for the next one
    EXPECT_FALSE(gui().button({}, "Later"));
    gui().endPass();
    gui().beginPass();
    EXPECT_TRUE(gui().button({}, "Later"));
    gui().endPass();
}
