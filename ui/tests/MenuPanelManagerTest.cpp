/*
 * Opens panels through a switcher and checks the signs of a switch: the current panel, whether a
 * panel's object is active, the open flag of its animator, and the click sound. The first panel
 * opens by itself on the first frame, so the tests run a frame before they switch.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "ui/MenuPanelManager.hpp"

using namespace Game;

namespace {

// A switcher with three panels, all inactive at first; "Main" opens first.
class MenuPanelManagerTest : public engine::testkit::EngineTest {
protected:
    MenuPanelManagerTest() {
        root = &object("Menu");
        // The menu stays inactive while it is built, so FirstOpen is set before the manager wakes.
        root->setActive(false);
        for (const char* name : {"Main", "Shop", "Settings"}) {
            engine::GameObject& panel = root->createChild(name, true);
            panel.setActive(false);
            panel.addComponent<engine::PanelAnimator>();
        }
        click = &root->addComponent<engine::AudioSource>();
        click->playOnAwake = false;
        click->setClip(engine::AudioClip::create("Click", 0.2f));
        manager = &root->addComponent<MenuPanelManager>();
        manager->FirstOpen = engine::Ref<engine::PanelAnimator>(panel("Main"));
        root->setActive(true);
    }
    // The result of findChild() is used unchecked, so the name must be one of the three created
    // above.
    engine::PanelAnimator* panel(const char* name) { return root->findChild(name)->get<engine::PanelAnimator>(); }
    bool shown(const char* name) { return root->findChild(name)->activeSelf(); }

    engine::GameObject* root = nullptr;
    engine::AudioSource* click = nullptr;
    MenuPanelManager* manager = nullptr;
};

TEST_F(MenuPanelManagerTest, TheFirstPanelOpensOnTheFirstFrame) {
    // Waking does not open anything yet, so there is no current panel before the first frame.
    EXPECT_EQ(manager->GetCurrentPanel(), nullptr);
    frame();
    EXPECT_EQ(manager->GetCurrentPanel(), panel("Main"));
    EXPECT_TRUE(shown("Main"));
    EXPECT_TRUE(panel("Main")->isOpen());
    EXPECT_TRUE(click->isPlaying());
}

TEST_F(MenuPanelManagerTest, OpeningClosesTheCurrentPanelAndShowsTheNewOne) {
    frame();
    // The first opening has started the sound. It is stopped here so that a playing sound below
    // can only come from the next call.
    click->stop();
    manager->OpenPanelNoAds(panel("Shop"));
    EXPECT_FALSE(shown("Main"));
    EXPECT_FALSE(panel("Main")->isOpen());
    EXPECT_TRUE(shown("Shop"));
    EXPECT_TRUE(panel("Shop")->isOpen());
    EXPECT_EQ(manager->GetCurrentPanel(), panel("Shop"));
    EXPECT_TRUE(click->isPlaying());

    click->stop();
    manager->OpenPanelNoAds(panel("Shop"));  // already current: nothing, not even the sound
    EXPECT_TRUE(shown("Shop"));
    EXPECT_FALSE(click->isPlaying());
}

TEST_F(MenuPanelManagerTest, AStoppedAnimatorIsSwitchedByActivationAlone) {
    frame();
    // With its animator disabled, the panel is shown by activating the object, and the open flag
    // stays false.
    panel("Settings")->setEnabled(false);
    manager->OpenPanelNoAds(panel("Settings"));
    EXPECT_TRUE(shown("Settings"));
    EXPECT_FALSE(panel("Settings")->isOpen());
    // The animator is enabled just long enough to raise the flag. The panel is then hidden with
    // the flag still true, which shows that closing does not write to a disabled animator either.
    panel("Settings")->setEnabled(true);
    panel("Settings")->setOpen(true);
    panel("Settings")->setEnabled(false);
    manager->OpenPanelNoAds(panel("Main"));
    EXPECT_FALSE(shown("Settings"));
    EXPECT_TRUE(panel("Settings")->isOpen());  // its flag was not touched
}

TEST_F(MenuPanelManagerTest, ANullPanelIsRefusedAndADisabledClickSoundStaysQuiet) {
    frame();
    // The refusal changes nothing: Main stays the current panel.
    manager->OpenPanelNoAds(nullptr);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "there is no panel to open"));
    EXPECT_EQ(manager->GetCurrentPanel(), panel("Main"));

    click->stop();
    click->setEnabled(false);
    manager->OpenPanelNoAds(panel("Shop"));
    EXPECT_FALSE(click->isPlaying());
    // The switcher has to leave the disabled source alone, without even a warning in the log.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
}

}  // namespace
