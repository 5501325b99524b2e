// A control's button handler: it holds and releases its virtual button, and
// a control hidden while it holds one lets it go, since the finger's lift
// never reaches a hidden widget.
#include <gtest/gtest.h>

#include "camera/controls/ButtonHandler.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/testing/EngineFixture.hpp"

namespace {

using Game::ButtonHandler;

class ButtonHandlers : public engine::testkit::EngineTest {
protected:
    ButtonHandler& handler(const char* name, const char* button) {
        ButtonHandler& h = object(name).addComponent<ButtonHandler>();
        h.Name = button;
        return h;
    }
    bool held(const char* button) const { return engine.input().getButton(button); }
};

TEST_F(ButtonHandlers, AHiddenControlReleasesTheButtonItHolds) {
    ButtonHandler& fly = handler("FlyButton", "Fly");
    fly.SetDownState();
    frame();
    ASSERT_TRUE(held("Fly"));
    fly.gameObject().setActive(false);
    EXPECT_FALSE(held("Fly"));
    fly.gameObject().setActive(true);
    frame();
    EXPECT_FALSE(held("Fly")) << "shown again, it holds nothing until pressed";
    fly.SetDownState();
    frame();
    EXPECT_TRUE(held("Fly"));
}

TEST_F(ButtonHandlers, HidingAControlThatHoldsNothingLeavesOtherPressesAlone) {
    ButtonHandler& a = handler("A", "Fire");
    ButtonHandler& b = handler("B", "Fire");
    a.SetDownState();
    frame();
    b.gameObject().setActive(false);
    EXPECT_TRUE(held("Fire")) << "B never pressed it";
    a.SetUpState();
    b.gameObject().setActive(true);
    b.SetDownState();
    a.gameObject().setActive(false);
    EXPECT_TRUE(held("Fire")) << "A let go of it already";
}

}  // namespace
