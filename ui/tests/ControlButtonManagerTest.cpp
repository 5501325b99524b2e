/*
 * Checks that a manager registers its named input axis while it is enabled, writes it through
 * SetAxis and removes it when disabled. The second test puts two managers on one name, where the
 * first keeps the axis and the other must not touch it.
 */
#include <gtest/gtest.h>

#include "engine/event/CallbackList.hpp"
#include "engine/input/Input.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "ui/ControlButtonManager.hpp"

using namespace Game;

namespace {

class ControlButtonManagerTest : public engine::testkit::EngineTest {
protected:
    engine::Input& input() { return engine.input(); }
};

TEST_F(ControlButtonManagerTest, TheAxisExistsWhileEnabledAndButtonsWriteIt) {
    ControlButtonManager& lean = object("LeanButtons").addComponent<ControlButtonManager>();
    EXPECT_EQ(lean.AxisName, "Vertical");
    EXPECT_TRUE(input().axisExists("Vertical"));

    // Interface buttons reach it by name, as scene data wires them.
    engine::CallbackList<> pressed;
    // The stored call names the method as text and carries its argument, so this also covers
    // SetAxis being registered under that name.
    pressed.addStored(engine::Ref<engine::Component>(lean), "SetAxis", engine::CallArg(-1.0f));
    pressed.invoke();
    EXPECT_EQ(input().getAxis("Vertical"), -1.0f);
    EXPECT_EQ(lean.AxisValue(), -1.0f);

    lean.setEnabled(false);
    EXPECT_FALSE(input().axisExists("Vertical"));
    lean.SetAxis(0.5f);  // ignored without an axis
    // A missing axis reads as 0, so neither the earlier -1 nor the 0.5 shows through.
    EXPECT_EQ(input().getAxis("Vertical"), 0.0f);
}

TEST_F(ControlButtonManagerTest, ARefusedManagerNeverRemovesTheHoldersAxis) {
    ControlButtonManager& first = object("First").addComponent<ControlButtonManager>();
    // Both managers keep the default name "Vertical", so the second finds it taken as soon as it
    // is added.
    ControlButtonManager& second = object("Second").addComponent<ControlButtonManager>();
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "There is already a virtual axis named Vertical registered."));
    second.SetAxis(1.0f);
    EXPECT_EQ(input().getAxis("Vertical"), 0.0f);  // the second holds no axis
    // Removing the axis by name alone would pass the first test but take the axis from its holder
    // here.
    second.setEnabled(false);
    EXPECT_TRUE(input().axisExists("Vertical"));
    first.SetAxis(0.25f);
    EXPECT_EQ(input().getAxis("Vertical"), 0.25f);
}

}  // namespace
