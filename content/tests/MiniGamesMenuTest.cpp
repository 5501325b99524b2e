/*
 * Plays the mini-games menu with simulated drags, taps and frames, and checks which game screen
 * ends up open. The first tests work on the menu itself: how the list snaps, where a started game
 * puts the camera and its machine, and what an index past the last entry does. The later ones put
 * a trigger box into the world and walk a tagged body in and out, so that physics callbacks, and
 * not the test, show and hide the shared enter button. Entry 0 is the slot game and entry 1 is
 * poker throughout.
 */
#include <gtest/gtest.h>

#include "MiniGamesFixture.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/math/Quat.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Image.hpp"
#include "minigames/screens/EnterGambleButton.hpp"
#include "minigames/screens/MiniGamesManager.hpp"
#include "minigames/screens/MinigameManager.hpp"

namespace {

using minigamestest::MiniGamesTest;

class MiniGamesMenu : public MiniGamesTest {};

TEST_F(MiniGamesMenu, DraggingTheListSnapsToAGameAndStartOpensIt) {
    EXPECT_EQ(menu.manager->selectedPanId, 0);
    // A swipe to the left, then the list comes to rest on the second game.
    engine::uitest::drag(engine, *menu.scrollView, {150.0f, 0.0f}, {-250.0f, 0.0f}, 8);
    // The selection settles over the frames after the release. The pointer travels 400 units while
    // the content is expected at -500, so the resting place comes from the snap and not from the
    // length of the drag.
    Wait(3.0f);
    EXPECT_EQ(menu.manager->selectedPanId, 1);
    auto* content = static_cast<engine::RectTransform*>(&menu.scrollView->transform().child(0));
    EXPECT_NEAR(content->anchoredPosition().x, -500.0f, 1.0f);
    ASSERT_TRUE(Tap(menu.start));
    EXPECT_TRUE(poker.root->activeSelf());
    EXPECT_FALSE(slot.root->activeSelf());
    // The list is hidden by its scale, 0 while a game is open and 1 in the menu, so the checks
    // read the scale and not the active flag.
    EXPECT_EQ(menu.scrollView->transform().localScale().x, 0.0f);

    // Back to the menu: the screen closes and the list shows again.
    ASSERT_TRUE(Tap(poker.back));
    EXPECT_FALSE(poker.root->activeSelf());
    EXPECT_EQ(menu.scrollView->transform().localScale().x, 1.0f);
    // Opening the other entry after a return shows that the closed game does not block the next
    // one.
    Open(0);
    EXPECT_TRUE(slot.root->activeSelf());
}

TEST_F(MiniGamesMenu, StartingAGamePointsTheGameCameraAtItsMachine) {
    engine::GameObject& rig = object("GameCamera");
    // The rig starts off its final place and turned, so the checks on position and identity
    // rotation cannot pass by chance.
    rig.transform().setPosition({5.0f, 1.0f, -3.0f});
    rig.transform().setRotation(engine::Quat::fromEuler(10.0f, 40.0f, 0.0f));
    rig.addComponent<Game::MultiCamera>();
    rig.addComponent<Game::CameraManager>();
    frame();
    Open(1);
    EXPECT_EQ(rig.transform().position(), (engine::Vec3{0.0f, 300.0f, 0.0f}));
    EXPECT_EQ(rig.transform().rotation(), engine::Quat::identity());
    ASSERT_NE(poker.manager->GambleInst.get(), nullptr);
    // An unturned camera looks along +z, so the machine shares its x and y and stands 3.4 further
    // along z.
    EXPECT_EQ(poker.manager->GambleInst->transform().position(), (engine::Vec3{0.0f, 300.0f, 3.4f}))
        << "in front of the camera";
    const engine::Vec3 facing = poker.manager->GambleInst->transform().forward();
    EXPECT_NEAR(facing.z, -1.0f, 1e-5f) << "turned to face it";
}

TEST_F(MiniGamesMenu, AnEntryOutsideTheListStartsNothing) {
    // With two managers, removing the last leaves index 0 only, and entry 1 becomes the first
    // index past the end.
    menu.manager->gambleManager.pop_back();
    Open(1);
    EXPECT_FALSE(poker.root->activeSelf());
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "no mini-game at entry 1"));
}

// A place in the world offering video poker, and a player body walking in and out of it.
class MiniGamePlace : public MiniGamesTest {
protected:
    MiniGamePlace() {
        place = &content::minigames::buildMiniGameTrigger(*scene, 1, {10.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
        body = &Walker("Hero", "Player");
        frame();
    }
    engine::GameObject& Walker(const char* name, const char* tag) {
        engine::GameObject& o = object(name);
        o.setTag(tag);
        o.transform().setPosition({-10.0f, 0.0f, 0.0f});
        // A kinematic body is not pulled down by gravity, so it stays where MoveTo puts it.
        o.addComponent<engine::Rigidbody>().setIsKinematic(true);
        o.addComponent<engine::SphereCollider>().setRadius(0.5f);
        return o;
    }
    // The frames after the move let physics notice the new overlap and deliver enter or exit
    // before the caller checks the button.
    void MoveTo(engine::GameObject& o, float x) {
        o.transform().setPosition({x, 0.0f, 0.0f});
        frames(2);
    }

    Game::EnterGambleButton* place = nullptr;
    engine::GameObject* body = nullptr;
};

TEST_F(MiniGamePlace, StandingInThePlaceOffersItsGameOnTheSharedButton) {
    EXPECT_FALSE(menu.enterButton->gameObject().activeSelf());
    MoveTo(*body, 10.0f);
    ASSERT_TRUE(menu.enterButton->gameObject().activeSelf());
    EXPECT_EQ(menu.enterButton->gameObject().get<engine::Image>()->sprite, menu.list->miniGames[1].sprite);
    ASSERT_TRUE(Tap(menu.enterButton));
    EXPECT_TRUE(poker.root->activeSelf());
    EXPECT_FALSE(slot.root->activeSelf());
}

TEST_F(MiniGamePlace, LeavingThePlaceTakesTheOfferAway) {
    MoveTo(*body, 10.0f);
    MoveTo(*body, 30.0f);
    EXPECT_FALSE(menu.enterButton->gameObject().activeSelf());
    // Hiding the button is not enough: the listener must go too. The click below is accepted, so a
    // closed poker screen can only mean that nothing is wired to it any more.
    EXPECT_EQ(menu.enterButton->onClick.runtimeCount(), 0u);
    menu.enterButton->gameObject().setActive(true);  // shown again by something else
    EXPECT_TRUE(menu.enterButton->click());
    EXPECT_FALSE(poker.root->activeSelf()) << "the place no longer starts its game";
}

// The stranger enters before the player and leaves while the player is still inside, which covers
// a wrong enter and a wrong exit.
TEST_F(MiniGamePlace, OnlyThePlayerIsOffered) {
    engine::GameObject& stranger = Walker("Stranger", "Untagged");
    MoveTo(stranger, 10.0f);
    EXPECT_FALSE(menu.enterButton->gameObject().activeSelf());
    MoveTo(*body, 10.0f);
    EXPECT_TRUE(menu.enterButton->gameObject().activeSelf());
    MoveTo(stranger, 30.0f);
    EXPECT_TRUE(menu.enterButton->gameObject().activeSelf()) << "a stranger leaving changes nothing";
}

}  // namespace
