/*
 * Connects a CharacterStat to its display, a bar or a number, and checks what the player would
 * see. The stat pushes its values to StatDisplay, so each test sets that pointer before Setup()
 * and then changes the stat, not the display. The bar turns the value into a slider position and
 * may blink on a change, while the text shows it as a whole number. Displays without their widgets
 * must log what they lack and switch themselves off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Json.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "player/stats/CharacterStat.hpp"
#include "ui/stats/StatBar.hpp"
#include "ui/stats/StatText.hpp"

using namespace Game;

namespace {

class StatDisplaysTest : public engine::testkit::EngineTest {
protected:
    // A bar as the interface builds it: a slider with a fill image and a
    // blinking image with its animator as a child.
    StatBar& bar(bool setColor = false) {
        engine::GameObject& o = scene->createObject("Bar", true);
        // The bar is put together while inactive, so its children, its controller and its settings
        // are in place before it wakes and looks for them.
        o.setActive(false);
        engine::Slider& slider = o.addComponent<engine::Slider>();
        engine::GameObject& fill = o.createChild("Fill", true);
        fill.addComponent<engine::Image>();
        // The cast is not checked at run time, so the fill must really have a RectTransform.
        slider.fillRect = &static_cast<engine::RectTransform&>(fill.transform());
        engine::GameObject& blink = o.createChild("Blink", true);
        // Both pointers are replaced on each call, so they belong to the bar built last.
        blinkImage = &blink.addComponent<engine::Image>();
        blinkAnimator = &blink.addComponent<engine::Animator>();
        // The animator gets a plain pointer, and the fixture keeps the ownership of the
        // controller.
        blinkAnimator->setController(blinkController.get());
        StatBar& b = o.addComponent<StatBar>();
        b.DoSetColor = setColor;
        b.BarColor.color = {0.0f, 0.0f, 1.0f, 1.0f};
        o.setActive(true);
        return b;
    }
    float sliderValue(StatBar& b) { return b.gameObject().get<engine::Slider>()->value(); }

    // The blink animation's controller: the "Blink" trigger.
    std::unique_ptr<engine::AnimatorController> blinkController = engine::AnimatorController::fromJson(
        engine::parseJson(R"({"name": "Blink", "parameters": [{"name": "Blink", "type": "trigger"}],
            "layers": [{"name": "Base Layer", "stateMachine": {"states": [{"name": "Idle"}]}}]})"),
        "Blink.json");
    engine::Image* blinkImage = nullptr;
    engine::Animator* blinkAnimator = nullptr;
};

TEST_F(StatDisplaysTest, ABarFollowsItsStatClampedAndScaledByItsFullShare) {
    struct Row {
        float fillPercent, max, set;
        float shown, slider;
    };
    // The value is first held between 0 and the maximum, and the slider is that value / maximum *
    // fill share. So 150 of 100 shows 100 and 1.0, -1 shows 0, 100 with a share of 0.8 gives 0.8,
    // and 125 of 250 gives 0.5.
    const Row rows[] = {
        {1.0f, 100.0f, 50.0f, 50.0f, 0.5f},   {1.0f, 100.0f, 150.0f, 100.0f, 1.0f}, {1.0f, 100.0f, -1.0f, 0.0f, 0.0f},
        {0.8f, 100.0f, 100.0f, 100.0f, 0.8f}, {1.0f, 250.0f, 125.0f, 125.0f, 0.5f},
    };
    for (const Row& r : rows) {
        StatBar& b = bar();
        // Share, maximum and display are all set before Setup(), the call that readies the stat
        // for use.
        b.fillAmountPercent = r.fillPercent;
        CharacterStat stat;
        stat.Max = r.max;
        stat.StatDisplay = &b;
        stat.Setup();
        stat.Set(r.set);
        EXPECT_FLOAT_EQ(b.current, r.shown) << r.set;
        EXPECT_FLOAT_EQ(b.max, r.max);
        EXPECT_FLOAT_EQ(sliderValue(b), r.slider) << r.set;
    }
}

TEST_F(StatDisplaysTest, AChangeThroughTheStatBlinksAndAHiddenBarBlinksWhenShown) {
    StatBar& b = bar(true);
    CharacterStat stat;
    stat.StatDisplay = &b;
    stat.Setup();
    // SetAmount() takes its argument as a difference, like Change(), but without the blink. The
    // stat starts at 100, so three steps of -10 lead to the 70 expected further down.
    stat.SetAmount(-10.0f);
    EXPECT_FALSE(blinkAnimator->isTriggerSet(engine::Animator::stringToHash("Blink"))) << "quiet costs do not blink";
    stat.Change(-10.0f);
    EXPECT_TRUE(blinkAnimator->isTriggerSet(engine::Animator::stringToHash("Blink")));
    // BarColor has an alpha of 1, but the image gets 0.
    EXPECT_EQ(blinkImage->color(), (engine::Color{0.0f, 0.0f, 1.0f, 0.0f}))
        << "the bar colour, alpha left to the blink";

    // Clears the trigger of the previous change, so that finding it set at the end proves a new
    // blink.
    blinkAnimator->resetTrigger("Blink");
    b.gameObject().setActive(false);
    stat.Change(-10.0f);
    // An inactive bar notes the blink in this flag instead of starting it. Becoming active sets
    // the trigger and clears the flag, so the blink is not repeated at the next activation.
    EXPECT_TRUE(b.delayedBlink);
    EXPECT_FLOAT_EQ(b.current, 70.0f) << "the hidden bar still follows the stat";
    b.gameObject().setActive(true);
    EXPECT_FALSE(b.delayedBlink);
    EXPECT_TRUE(blinkAnimator->isTriggerSet(engine::Animator::stringToHash("Blink")));
}

TEST_F(StatDisplaysTest, ABarWithoutItsWidgetsSaysWhatIsMissing) {
    engine::GameObject& o = scene->createObject("Bare", true);
    o.setActive(false);
    StatBar& b = o.addComponent<StatBar>();
    b.DoSetColor = true;
    // Waking reports the missing fill and animator but not the slider, which is noticed at the
    // first SetCurrent(). That call also disables the bar.
    o.setActive(true);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "Can't set the color because fillRect is null"));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "Can't find blinkingAnimator"));
    b.SetCurrent(10.0f);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "Can't find Slider"));
    EXPECT_FALSE(b.enabled());
    b.BlinkRed();  // nothing to blink with: no effect, no failure
}

TEST_F(StatDisplaysTest, ATextShowsTheStatInWholeNumbers) {
    engine::GameObject& o = scene->createObject("Number", true);
    engine::Text& widget = o.addComponent<engine::Text>();
    StatText& t = o.addComponent<StatText>();
    CharacterStat stat;
    stat.StatDisplay = &t;
    stat.Setup();
    // Values are rounded to the nearest whole number, not cut: 99.6 gives 100 and 42.4 gives 42.
    // 250 is held at the stat's default maximum of 100.
    const std::pair<float, const char*> rows[] = {{99.6f, "100"}, {42.4f, "42"}, {0.2f, "0"}, {250.0f, "100"}};
    for (const auto& [value, shown] : rows) {
        stat.Set(value);
        EXPECT_EQ(widget.text, shown) << value;
    }
    engine::GameObject& bare = scene->createObject("NoText", true);
    StatText& lost = bare.addComponent<StatText>();
    // The missing widget is reported at the latest by this first value, and the component is then
    // disabled.
    lost.SetCurrent(5.0f);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "Can't find Text"));
    EXPECT_FALSE(lost.enabled());
}

}  // namespace
