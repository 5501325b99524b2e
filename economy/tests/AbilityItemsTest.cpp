// What each ability item switches on the hero when it is slotted and taken
// out: the locomotion driver's powers, the buttons, the super landing and
// the hero's kick.
#include <gtest/gtest.h>

#include <functional>

#include "economy/items/GameItemFly.hpp"
#include "economy/items/GameItemRope.hpp"
#include "economy/items/GameItemSuperKick.hpp"
#include "economy/items/GameItemSuperLanding.hpp"
#include "economy/items/GameItemWallClimb.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/abilities/PlayerAbilityManager.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/abilities/SuperLandingAbility.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"

using namespace engine;
using Game::PlayerAbilityManager;
using Game::Character::CharacterController::AnimationController;

namespace {

// Builds the small scene the tests share. GoogleTest constructs the fixture anew for each test, so
// every test starts with its own hero, kick and button. The raw pointers below only point at
// objects and components of that scene and own nothing.
class AbilityItems : public testkit::EngineTest {
protected:
    // The hero with his driver and a switched-off kick on a child, the
    // player manager that finds him, and a hidden button.
    AbilityItems() {
        GameObject& hero = object("Hero");
        hero.setTag("Player");
        hero.addComponent<Rigidbody>().setIsKinematic(true);
        hero.addComponent<CapsuleCollider>().setHeight(1.8f);
        hero.addComponent<Animator>();
        driver = &hero.addComponent<AnimationController>();
        player = &hero.addComponent<Game::Player>();
        // Called by hand so that the driver is set up before any item switches its powers.
        driver->Initialization();
        GameObject& kickObject = object("Kick");
        kickObject.transform().setParent(&hero.transform(), false);
        kickObject.addComponent<BoxCollider>().setIsTrigger(true);
        kick = &kickObject.addComponent<Game::SuperKick>();
        // The kick starts disabled, since its enabled flag is itself read as a power and the first
        // test demands that all powers begin off.
        kick->setEnabled(false);
        // Added last, so the hero, his driver and his kick are already in place when the manager
        // arrives.
        object("Managers").addComponent<Game::PlayerManager>();
        button = &object("Button");
        button->setActive(false);
    }

    template <class T>
    T& item(int id) {
        T& i = object("Item").addComponent<T>();
        i.ID = id;
        i.Type = Game::ItemsTypes::Ability;
        i.IsActive = true;
        return i;
    }

    AnimationController* driver = nullptr;
    Game::Player* player = nullptr;
    Game::SuperKick* kick = nullptr;
    GameObject* button = nullptr;
};

// Walks a table of items and takes each through the same cycle: everything off, enable, exactly
// one power on, disable, everything off again. The button is checked at both ends, because some
// items are given one and must still leave it hidden.
TEST_F(AbilityItems, EachItemSwitchesItsOwnPowerAndOnlyThat) {
    struct Row {
        const char* what;
        // A factory rather than a finished item, so each item comes into being on its own turn in
        // the loop.
        std::function<Game::GameItemAbility&()> make;
        // The power the item switches, read from the hero.
        std::function<bool()> power;
        bool showsButton;
    };
    const Row rows[] = {
        {"super flight",
         [&]() -> Game::GameItemAbility& {
             auto& i = item<Game::GameItemFly>(1);
             i.FlyButton = Ref<GameObject>(button);
             return i;
         },
         [&] { return driver->UseSuperFly; }, true},
        {"explosion armour in flight",
         [&]() -> Game::GameItemAbility& {
             // The same class as the row above, but with a flag set it stands for a different
             // power: super flight must stay off, and the button stays hidden although it is
             // assigned.
             auto& i = item<Game::GameItemFly>(2);
             i.FlyButton = Ref<GameObject>(button);
             i.ExplosionInvulnerInFly = true;
             return i;
         },
         [&] { return driver->RDExpInvulOnFly; }, false},
        {"collision armour in flight",
         [&]() -> Game::GameItemAbility& {
             auto& i = item<Game::GameItemFly>(3);
             i.FlyButton = Ref<GameObject>(button);
             i.CollisionInvulnerInFly = true;
             return i;
         },
         [&] { return driver->RDCollInvulOnFly; }, false},
        {"the rope",
         [&]() -> Game::GameItemAbility& {
             auto& i = item<Game::GameItemRope>(4);
             i.ShotRopeButton = Ref<GameObject>(button);
             return i;
         },
         [&] { return driver->useRope; }, true},
        {"the rope in flight",
         [&]() -> Game::GameItemAbility& {
             auto& i = item<Game::GameItemRope>(5);
             i.ShotRopeButton = Ref<GameObject>(button);
             // This flag moves the item from useRope to UseRopeWhileFlying; if both came on, the
             // count of powers would be 2 and the row would fail.
             i.UseInFly = true;
             return i;
         },
         [&] { return driver->UseRopeWhileFlying; }, false},
        {"wall climbing", [&]() -> Game::GameItemAbility& { return item<Game::GameItemWallClimb>(6); },
         [&] { return driver->EnableClimbWalls; }, false},
        {"the super landing", [&]() -> Game::GameItemAbility& { return item<Game::GameItemSuperLanding>(7); },
         [&] { return Game::SuperLandingAbility::IsEnabled(); }, false},
        {"the exploding super landing",
         [&]() -> Game::GameItemAbility& {
             auto& i = item<Game::GameItemSuperLanding>(8);
             // The power read for this row also demands that the plain super landing is off, so an
             // item that switched on both would not pass.
             i.SuperLandingExplosion = true;
             return i;
         },
         [&] { return player->UseSuperLandingExplosion && !Game::SuperLandingAbility::IsEnabled(); }, false},
        {"the super kick",
         [&]() -> Game::GameItemAbility& {
             auto& i = item<Game::GameItemSuperKick>(9);
             i.SuperKickButton = Ref<GameObject>(button);
             return i;
         },
         [&] { return kick->enabled(); }, true},
    };
    // Every power the rows read, so that each row can check it touched only its own.
    auto powersOn = [&] {
        // Goes through the whole table, so a new row joins the cross-check of all the others
        // without further work.
        int on = 0;
        for (const Row& r : rows) on += r.power() ? 1 : 0;
        return on;
    };
    for (const Row& r : rows) {
        // Adds the row's name to any failure message, which would otherwise not tell the rows
        // apart.
        SCOPED_TRACE(r.what);
        Game::GameItemAbility& ability = r.make();
        // Assertions that end the test, unlike the EXPECT checks below: with a power already on,
        // the results after Enable would prove nothing.
        ASSERT_FALSE(r.power());
        ASSERT_EQ(powersOn(), 0);
        ability.Enable();
        EXPECT_TRUE(r.power());
        // A count of 1 together with the row's own power being on shows that no other power in the
        // table came on.
        EXPECT_EQ(powersOn(), 1);
        EXPECT_EQ(button->activeSelf(), r.showsButton);
        ability.Disable();
        EXPECT_FALSE(r.power());
        EXPECT_EQ(powersOn(), 0);
        // Holds for every row: a button that was shown is hidden again, and one that was never
        // shown stays hidden.
        EXPECT_FALSE(button->activeSelf());
    }
}

// Enables three abilities together and takes them out one by one while the hero is in mid-move.
// Flight and climbing must both end super flight and release the crouch, whereas the rope must
// change none of the three values.
TEST_F(AbilityItems, TakingOutFlightOrClimbingResetsTheDriver) {
    struct Row {
        const char* what;
        Game::GameItemAbility* ability;
    };
    auto& flight = item<Game::GameItemFly>(1);
    auto& climbing = item<Game::GameItemWallClimb>(2);
    auto& rope = item<Game::GameItemRope>(3);
    // All three are enabled before the first is removed, so each Disable acts on an item in use.
    flight.Enable();
    climbing.Enable();
    rope.Enable();
    // A hero half-way through a move: flying, crouch held, his own move
    // state on flight. Only taking flight away sets that state back.
    const Row rows[] = {{"flight", &flight}, {"climbing", &climbing}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Set again for every row, because the Disable of the row before has cleared them; without
        // this the climbing row would pass on leftovers.
        driver->IsSuperFlying = true;
        driver->input.crouch = true;
        player->defMoveState = Game::Player::MoveState::Fly;
        r.ability->Disable();
        EXPECT_FALSE(driver->IsSuperFlying);
        EXPECT_FALSE(driver->input.crouch);
        // Expects Default for the flight row and Fly, the value set above, for the climbing row.
        EXPECT_EQ(player->defMoveState,
                  r.ability == &flight ? Game::Player::MoveState::Default : Game::Player::MoveState::Fly);
    }
    // The loop leaves super flight and crouch off, so they are switched on once more; the rope
    // check needs something that could be lost.
    driver->IsSuperFlying = true;
    driver->input.crouch = true;
    player->defMoveState = Game::Player::MoveState::Fly;
    rope.Disable();
    EXPECT_TRUE(driver->IsSuperFlying) << "the rope leaves the driver as it is";
    EXPECT_TRUE(driver->input.crouch);
    EXPECT_EQ(player->defMoveState, Game::Player::MoveState::Fly);
}

// Slots and removes the item through PlayerAbilityManager instead of calling Enable and Disable
// directly, so it covers the path from the manager through the item to the hero's kick and the
// button.
TEST_F(AbilityItems, ASlottedKickSwitchesTheHerosKickAndItsButton) {
    Game::GameItemSuperKick& kickItem = item<Game::GameItemSuperKick>(15);
    kickItem.SuperKickButton = Ref<GameObject>(button);

    PlayerAbilityManager::AddAbility(kickItem, 0);
    EXPECT_TRUE(kick->enabled());
    EXPECT_TRUE(button->activeSelf());
    // Removal has to undo both effects, the kick as well as its button, and returns the scene to
    // the state the fixture built.
    PlayerAbilityManager::RemoveAbility(kickItem);
    EXPECT_FALSE(kick->enabled());
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
