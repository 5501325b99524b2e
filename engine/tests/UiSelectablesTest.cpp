/*
 * Drives buttons, toggles, sliders and dropdowns through simulated touches and direct calls, then
 * checks their values, tints and callbacks. The fixture gives each test a fresh canvas, and boxes
 * are placed on it in the same coordinates the touches use, so expected values can be worked out
 * from positions. Callbacks append to a list or raise a counter, which shows how often a control
 * reported a change and what it reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/tests/UiFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiTestHelpers.hpp"

using namespace engine;
using namespace engine::uitestkit;

namespace {

// Global because a method wired by name has no captures through which to reach the running test.
// The fixture's constructor empties it, so entries of an earlier test don't count in a later one.
std::vector<std::string> g_wired;

// A scene component that callback lists are wired to by method name.
class PanelSwitch : public Behaviour {
    ENGINE_TYPE(PanelSwitch)
    void Open() { g_wired.push_back("Open"); }
};

// The stored callback names its method by string, so "Open" here must match the name passed to
// addStored.
ENGINE_REGISTER_TYPE(PanelSwitch, "Tests.PanelSwitch", engine::Behaviour) { t.method("Open", &PanelSwitch::Open); }

class UiSelectables : public UiTest {
protected:
    UiSelectables() { g_wired.clear(); }
    GameObject* canvas = &makeCanvas("Canvas");
};

}  // namespace

TEST_F(UiSelectables, AButtonClicksForTapsAndFromCodeOnlyWhileInteractable) {
    GameObject& object = makeBox(*canvas, "button", 100, 100, 200, 100);
    Button& button = object.addComponent<Button>();
    button.targetGraphic = Ref<Graphic>(object.get<Image>());
    PanelSwitch& target = makeRect(*canvas, "switch", 0, 0, 1, 1).addComponent<PanelSwitch>();
    button.onClick.addStored(Ref<Component>(&target), "Open");
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });

    EXPECT_TRUE(uitest::tap(engine, object));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g_wired, (std::vector<std::string>{"Open"}));  // the scene-wired entry runs first

    struct Row {
        const char* name;
        void (*configure)(GameObject& object, Button& button);
        bool clicks;
    };
    const Row rows[] = {
        {"interactable", [](GameObject&, Button&) {}, true},
        {"not interactable", [](GameObject&, Button& b) { b.setInteractable(false); }, false},
        {"group not interactable",
         [](GameObject& o, Button&) { o.parent()->addComponent<CanvasGroup>().interactable = false; }, false},
        {"disabled", [](GameObject&, Button& b) { b.setEnabled(false); }, false},
    };
    // A blocked button must ignore both routes. In the interactable row the tap brings n to 1 and
    // click() brings it to 2; in the others n stays 0 and click() returns false.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A panel per row gives the group case a parent for its CanvasGroup without switching off
        // the rest of the canvas.
        GameObject& panel = makeRect(*canvas, std::string("panel ") + row.name, 0, 0, 1000, 500);
        GameObject& o = makeBox(panel, "b", 600, 300, 100, 100);
        Button& b = o.addComponent<Button>();
        int n = 0;
        b.onClick.add([&] { ++n; });
        row.configure(o, b);
        uitest::tap(engine, o);
        EXPECT_EQ(n, row.clicks ? 1 : 0);
        EXPECT_EQ(b.click(), row.clicks);  // from code, as the input buttons do
        EXPECT_EQ(n, row.clicks ? 2 : 0);
        // The rows put their boxes at the same spot, so the old panel has to go before the next
        // tap.
        world().destroyNow(panel);
    }
}

TEST_F(UiSelectables, TheStateColourFollowsThePointer) {
    GameObject& object = makeBox(*canvas, "button", 100, 100, 200, 100);
    Button& button = object.addComponent<Button>();
    Image& image = *object.get<Image>();
    button.targetGraphic = Ref<Graphic>(image);
    button.colors.pressedColor = Color::red();

    // The point lies inside the box, which spans 100 to 300 in x and 100 to 200 in y. The touch is
    // held over a frame so that the pressed state can be read before the release.
    engine.device().touchBegin(0, {200, 150});
    frame();
    EXPECT_EQ(button.currentState(), SelectionState::Pressed);
    EXPECT_EQ(image.tint(), Color::red());
    EXPECT_EQ(image.visibleColor(), Color::red());
    engine.device().touchEnd(0);
    frame();
    EXPECT_EQ(button.currentState(), SelectionState::Normal);
    EXPECT_EQ(image.tint(), Color::white());
    // No frame runs between this call and the check, so the tint has to change at once.
    button.setInteractable(false);
    EXPECT_EQ(image.tint(), button.colors.disabledColor);
}

TEST_F(UiSelectables, AToggleFlipsOnClickAndReportsChanges) {
    GameObject& object = makeBox(*canvas, "toggle", 100, 100, 100, 100);
    Toggle& toggle = object.addComponent<Toggle>();
    GameObject& check = makeBox(object, "check", 0, 0, 50, 50);
    toggle.graphic = Ref<Graphic>(check.get<Image>());
    std::vector<bool> changes;
    toggle.onValueChanged.add([&](bool on) { changes.push_back(on); });

    EXPECT_TRUE(toggle.isOn());
    uitest::tap(engine, object);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(check.get<Image>()->tint().a, 0.0f);  // the check mark hides
    toggle.setIsOn(false);                          // no change, no call
    // Turned on silently so that the next tap goes from on to off again. That leaves two reported
    // changes, both false, one from each tap.
    toggle.setIsOnWithoutNotify(true);
    uitest::tap(engine, object);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

TEST_F(UiSelectables, ASliderClampsRoundsAndMovesItsFill) {
    GameObject& object = makeRect(*canvas, "slider", 100, 100, 400, 40);
    Slider& slider = object.addComponent<Slider>();
    GameObject& fillArea = makeRect(object, "fillArea", 0, 0, 400, 40);
    GameObject& fill = makeBox(fillArea, "fill", 0, 0, 0, 0);
    slider.fillRect = Ref<RectTransform>(rectOf(fill));
    std::vector<float> changes;
    slider.onValueChanged.add([&](float v) { changes.push_back(v); });

    slider.setRange(10.0f, 20.0f);  // the value 0 is clamped up to 10
    struct Row {
        float in;
        bool whole;
        float expected;
    };
    // Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Rounding halves up
    // would give 13 for the first.
    const Row rows[] = {
        {15.0f, false, 15.0f}, {25.0f, false, 20.0f}, {-3.0f, false, 10.0f},
        {12.5f, true, 12.0f},  {13.5f, true, 14.0f},  {14.4f, true, 14.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.in);
        slider.setWholeNumbers(row.whole);
        slider.setValue(row.in);
        EXPECT_EQ(slider.value(), row.expected);
    }
    // The range call and the six rows make seven settings but six reports: 14.4 rounds to 14,
    // which the slider already holds.
    EXPECT_EQ(changes, (std::vector<float>{10.0f, 15.0f, 20.0f, 10.0f, 12.0f, 14.0f}));

    slider.setWholeNumbers(false);
    slider.setValue(12.5f);
    // (12.5 - 10) / (20 - 10) = 0.25, which is also the fill's right anchor. In the 400 wide fill
    // area that makes 100.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(rectOf(fill).anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(rectOf(fill).rect().width, 100.0f);

    LogCapture capture;
    // NaN compares false with both limits, so it needs handling apart from the clamping: the old
    // value stays and a warning is logged.
    slider.setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider.value(), 12.5f);
    EXPECT_TRUE(capture.hasContaining(LogLevel::Warning, "NaN"));
    // A maximum below the minimum is raised to it, which gives the range 5 to 5. The normalized
    // value is then 0 and not the result of dividing by zero.
    slider.setRange(5.0f, 1.0f);
    EXPECT_EQ(slider.minValue(), 5.0f);
    EXPECT_EQ(slider.maxValue(), 5.0f);
    EXPECT_EQ(slider.normalizedValue(), 0.0f);  // an empty range
}

TEST_F(UiSelectables, DraggingASliderSetsItsValueFromThePointer) {
    GameObject& object = makeBox(*canvas, "slider", 100, 100, 400, 40);
    Slider& slider = object.addComponent<Slider>();
    slider.setRange(0.0f, 100.0f);

    // Press at a quarter of the width, then drag past the right end.
    uitest::dragScreen(engine, {200, 120}, {700, 120}, 2);
    EXPECT_EQ(slider.value(), 100.0f);
    uitest::dragScreen(engine, {200, 120}, {300, 120}, 1);
    // (300 - 100) / 400 = 0.5 of the range 0 to 100.
    EXPECT_FLOAT_EQ(slider.value(), 50.0f);

    // Measured from the right end at x = 500, a point halfway along still reads 50, while x = 200
    // gives (500 - 200) / 400 = 0.75.
    slider.direction = Slider::Direction::RightToLeft;
    uitest::tap(engine, object);
    EXPECT_FLOAT_EQ(slider.value(), 50.0f);
    uitest::dragScreen(engine, {200, 120}, {200, 120}, 1);
    EXPECT_FLOAT_EQ(slider.value(), 75.0f);
}

TEST_F(UiSelectables, ADropdownKeepsItsValueInsideItsOptions) {
    GameObject& object = makeBox(*canvas, "dropdown", 100, 100, 200, 50);
    Dropdown& dropdown = object.addComponent<Dropdown>();
    Text& caption = makeRect(object, "label", 0, 0, 200, 50).addComponent<Text>();
    dropdown.captionText = Ref<Text>(caption);
    std::vector<int> changes;
    dropdown.onValueChanged.add([&](int v) { changes.push_back(v); });

    dropdown.setValue(2);  // no options: nothing changes
    EXPECT_EQ(dropdown.value(), 0);
    dropdown.addOptions(std::vector<std::string>{"English", "Russian", "Deutsch"});
    EXPECT_EQ(caption.text, "English");
    dropdown.setValue(7);
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(caption.text, "Deutsch");
    // The silent move to 1 leaves no entry. The list holds 2, from 7 clamped to the last index,
    // and 0, from -4 clamped up.
    dropdown.setValueWithoutNotify(1);
    dropdown.setValue(-4);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));

    uitest::tap(engine, object);
    EXPECT_TRUE(dropdown.isExpanded());
    dropdown.choose(1);
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_EQ(caption.text, "Russian");

    dropdown.clearOptions();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(caption.text, "");
    dropdown.setInteractable(false);
    uitest::tap(engine, object);
    EXPECT_FALSE(dropdown.isExpanded());
}
