/*
 * Checks when the weapon choice overlay may open and that it pauses the game while it is up. The
 * fixture builds a game screen, a hero, the managers and a hidden panel, and counts how often the
 * screen reports an opened pause panel. Each test then calls OpenPanel, runs a frame and looks at
 * three things together: the panel's visibility, that count and the global pause.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/app/GameplayUtils.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "ui/game/ChooseWeaponPanel.hpp"
#include "ui/game/UIGame.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

using namespace engine;

namespace {

// The game screen, the hero with the managers that know where he is, and the
// (hidden) weapon choice overlay.
class WeaponChoice : public testkit::EngineTest {
protected:
    void SetUp() override {
        screen = &object("UI").addComponent<Game::UIGame>();
        screen->OnPausePanelOpen.add([this] { ++pauseOpened; });
        hero = &object("Hero").addComponent<Game::Player>();
        GameObject& managers = object("Managers");
        managers.addComponent<Game::PlayerManager>();
        interactions = &managers.addComponent<Game::PlayerInteractionsManager>();
        GameObject& o = object("ChooseWeapon");
        panel = &o.addComponent<Game::ChooseWeaponPanel>();
        o.setActive(false);
        // One frame lets the new components start up; the assertion after it stops the test early
        // if the manager has not taken this hero, since the later checks would then mean nothing.
        frame();
        ASSERT_EQ(Game::PlayerManager::Instance()->Player.get(), hero);
    }
    // The pause is reached through static functions and not through the fixture, so it is lifted
    // here, even after a failed test, to keep it from leaking into the next one.
    void TearDown() override { Game::GameplayUtils::ResumeGame(); }

    Game::UIGame* screen = nullptr;
    Game::Player* hero = nullptr;
    Game::PlayerInteractionsManager* interactions = nullptr;
    Game::ChooseWeaponPanel* panel = nullptr;
    int pauseOpened = 0;
};

TEST_F(WeaponChoice, OpeningOnFootShowsThePanelAndPausesClosingResumes) {
    panel->OpenPanel();
    frame();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(pauseOpened, 1);
    EXPECT_TRUE(Game::GameplayUtils::OnPause());
    panel->ClosePanel();
    frame();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(Game::GameplayUtils::OnPause());
}

TEST_F(WeaponChoice, TheHeroInAVehicleOrLyingAsARagdollCannotOpenIt) {
    struct Case {
        const char* where;
        bool inVehicle;
        bool ragdoll;
    };
    GameObject& ragdoll = object("Ragdoll");
    // Each case sets both conditions, so the vehicle flag of the first is cleared before the
    // ragdoll is tried alone.
    for (const Case& c : {Case{"in a vehicle", true, false}, Case{"as a ragdoll", false, true}}) {
        SCOPED_TRACE(c.where);
        interactions->inVehicle = c.inVehicle;
        hero->currentRagdoll = c.ragdoll ? Ref<GameObject>(&ragdoll) : Ref<GameObject>();
        panel->OpenPanel();
        frame();
        EXPECT_FALSE(panel->gameObject().activeSelf());
        // The count is not reset between the cases: 0 after the second means that neither attempt
        // opened the pause panel.
        EXPECT_EQ(pauseOpened, 0);
        EXPECT_FALSE(Game::GameplayUtils::OnPause());
    }
}

}  // namespace
