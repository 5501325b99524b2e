// The player manager over heroes from the template: its look-ups, the line of
// sight to the player, switching to another body and back, and the game scene
// that spawns the hero through it.
#include <gtest/gtest.h>

#include <string>

#include "camera/collision/CameraCollision.hpp"
#include "camera/config/Config.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "city/DriverStatus.hpp"
#include "city/EntityManager.hpp"
#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "content/city/District.hpp"
#include "content/scenes/GameCameraRig.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/actions/PlayerActionController.hpp"
#include "player/body/GunSFX.hpp"
#include "player/body/PlayerSetuperHelper.hpp"
#include "quests/GameEventManager.hpp"
#include "quests/marks/UIMarkManager.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "weapons/holder/WeaponManager.hpp"

using engine::Vec3;
using engine::testkit::nearVec;

namespace {

class PlayerManagement : public herotest::HeroTest {
protected:
    // A wall 6 m wide and 4 m high across the z axis at `z`, on `layerName`, inactive until used.
    engine::GameObject& wall(float z, std::string_view layerName) {
        engine::GameObject& o = object("Wall");
        o.setLayer(engine.settings().layerFromName(layerName));
        o.transform().setPosition({0, 2, z});
        o.addComponent<engine::BoxCollider>().setSize({6, 4, 0.5f});
        o.setActive(false);
        return o;
    }
    // A damageable target standing at `at`, aimed at 1.5 m above its feet.
    Game::HitEntity& target(Vec3 at) {
        engine::GameObject& o = object("Target");
        o.transform().setPosition(at);
        Game::HitEntity& e = o.addComponent<Game::HitEntity>();
        e.SetNPCShootVectorOffset({0, 1.5f, 0});
        return e;
    }
};

TEST_F(PlayerManagement, TheTargetAndStateLookUpsFollowTheHerosBody) {
    spawn();
    EXPECT_EQ(manager->PlayerAsTarget(), player);
    EXPECT_FALSE(manager->IsGettingInOrOut());
    driver->isGetinOutState = true;
    EXPECT_TRUE(manager->IsGettingInOrOut());
    driver->isGetinOutState = false;

    // Lying as a ragdoll: a damageable part of the ragdoll stands for him when there is one.
    player->ReplaceOnRagdoll(false, false);
    EXPECT_EQ(manager->PlayerAsTarget(), player) << "a corpse ragdoll has no damageable part";
    Game::HitEntity& part = player->GetRagdollHips()->gameObject().addComponent<Game::HitEntity>();
    EXPECT_EQ(manager->PlayerAsTarget(), &part);
    engine.world().destroyNow(part);
    player->ClearCurrentRagdoll();
    EXPECT_EQ(manager->PlayerAsTarget(), player);
    // Knocked down to get up again, the hips' bone receiver stands for him.
    player->ReplaceOnRagdoll(true, false);
    Game::HitEntity* target = manager->PlayerAsTarget();
    ASSERT_NE(dynamic_cast<Game::RagdollDamageReciever*>(target), nullptr);
    EXPECT_EQ(&target->gameObject(), &player->GetRagdollHips()->gameObject());
    player->ResetRagdoll();
    EXPECT_EQ(manager->PlayerAsTarget(), player);
}

TEST_F(PlayerManagement, InAVehicleTheDriverSeatIsTheTargetForEnemies) {
    spawn();
    Game::PlayerInteractionsManager* interactions = Game::PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    engine::GameObject& car = object("Car");
    car.setActive(false);
    Game::DrivableVehicle& vehicle = car.addComponent<Game::DrivableVehicle>();
    Game::DriverStatus& seat = car.createChild("DriverSeat").addComponent<Game::DriverStatus>();
    interactions->LastDrivableVehicle = engine::Ref<Game::DrivableVehicle>(&vehicle);

    EXPECT_EQ(manager->PlayerAsTarget(), player) << "walking beside the car";
    interactions->inVehicle = true;
    vehicle.CurrentDriver = engine::Ref<Game::DriverStatus>(&seat);
    EXPECT_EQ(manager->PlayerAsTarget(), &seat);
    interactions->sitInVehicle = true;
    EXPECT_EQ(manager->PlayerAsTarget(), &seat);
    // Out again: the seat is given back and the body stands for himself.
    interactions->inVehicle = interactions->sitInVehicle = false;
    vehicle.CurrentDriver = nullptr;
    EXPECT_EQ(manager->PlayerAsTarget(), player);
}

TEST_F(PlayerManagement, ABodyChangeBringsTheBodysCameraAndTheDefaultBodyTakesTheScenesBack) {
    // The rig before the hero, as the game scene builds them.
    Game::CameraManager& cameras = content::buildGameCameraRig(*scene, Vec3::zero(), engine::Quat::identity());
    // The quest arrow, shown before the change; no quest is marked.
    engine::GameObject& quests = object("Quests");
    quests.addComponent<Game::GameEventManager>();
    Game::UIMarkManager& marks = quests.addComponent<Game::UIMarkManager>();
    engine::GameObject& arrow = object("QuestArrow");
    marks.m_StaticMark.mark = engine::Ref<Game::UIMarkViewBase>(&arrow.addComponent<Game::UIMarkViewBase>());
    // The shot effects' emitters, kept by the weapon manager.
    engine::GameObject& effects = object("WeaponManager");
    Game::WeaponManager& weapons = effects.addComponent<Game::WeaponManager>();
    Game::GunSFX& flash = object("GunFlash").addComponent<Game::GunSFX>();
    weapons.GunShotSfx = engine::Ref<Game::GunSFX>(&flash);
    spawn();
    run(0.1f);
    ASSERT_EQ(cameras.ActivateModeOnStart->Type(), Game::CameraManager::Type::ThirdPerson);
    Game::CameraCollision* collision = Game::CameraCollision::Instance();
    ASSERT_NE(collision, nullptr);
    auto currentType = [&] { return cameras.GetCurrentCameraMode()->Type(); };
    auto collisionSet = [&] { return collision->Configuration()->GetCurrentMode(); };

    // A variant that plays in the fly camera with the transformer's collision set.
    engine::GameObject& variant = *world().templateObject(content::hero::kHeroTemplate);
    Game::PlayerSetuperHelper* setUp = variant.get<Game::PlayerSetuperHelper>();
    ASSERT_NE(setUp, nullptr);
    setUp->CameraModeType = Game::CameraManager::Type::Fly;
    setUp->CollisionConfigName = "Transformer";

    // Knocked down when the change comes: the ragdoll is ended first.
    player->ReplaceOnRagdoll(true, false);
    ASSERT_TRUE(player->currentRagdoll.alive());
    arrow.setActive(true);
    manager->SwitchPlayer(variant);
    EXPECT_FALSE(player->currentRagdoll.alive()) << "the default body's ragdoll was ended";
    EXPECT_EQ(cameras.ActivateModeOnStart->Type(), Game::CameraManager::Type::Fly);
    EXPECT_EQ(currentType(), Game::CameraManager::Type::Fly) << "the camera mode is reset to the new start mode";
    EXPECT_EQ(collisionSet(), "Transformer");
    EXPECT_FALSE(arrow.activeSelf()) << "the quest arrow is refreshed (no quest: hidden)";

    // The switched body carries the flash on its hand; the next change destroys
    // that body, and the flash goes back to the weapon manager first.
    engine::GameObject* first = manager->currPlayerInstance.get();
    flash.transform().setParent(&first->transform());
    Game::SuperKick::SetIsInKickState(true);
    arrow.setActive(true);
    manager->ResetPlayer();
    frame();
    ASSERT_TRUE(engine::Ref<Game::GunSFX>(&flash).alive()) << "the flash outlives the destroyed body";
    EXPECT_EQ(flash.transform().parent(), &effects.transform());
    EXPECT_FALSE(Game::SuperKick::isInKickState()) << "a kick left by the switched body blocks no vehicle";
    EXPECT_EQ(cameras.ActivateModeOnStart->Type(), Game::CameraManager::Type::ThirdPerson);
    EXPECT_EQ(currentType(), Game::CameraManager::Type::ThirdPerson);
    EXPECT_EQ(collisionSet(), "Default");
    EXPECT_FALSE(arrow.activeSelf());

    // A body of the start mode's own type leaves the start mode as it is.
    setUp->CameraModeType = Game::CameraManager::Type::ThirdPerson;
    Game::CameraMode* start = cameras.ActivateModeOnStart.get();
    manager->SwitchPlayer(variant);
    EXPECT_EQ(cameras.ActivateModeOnStart.get(), start);
    manager->ResetPlayer();
}

TEST_F(PlayerManagement, TheLineOfSightIsBlockedOnlyBySightLayersWithinReach) {
    spawn();
    manager->PlayerSignlineMask = engine::LayerMask(engine.settings().maskFromNames({"SimpleStaticObject"}));
    struct Row {
        const char* what;
        float targetZ;
        float wallZ;  // 0: no wall
        const char* wallLayer;
        bool inSight;
    };
    const Row rows[] = {
        {"an open field", 20, 0, "SimpleStaticObject", true},
        {"a wall between", 20, 10, "SimpleStaticObject", false},
        {"a wall on a layer that does not block sight", 20, 10, "Default", true},
        {"a wall beyond the 50 m reach", 80, 60, "SimpleStaticObject", true},
        {"a wall within the reach of a far target", 80, 30, "SimpleStaticObject", false},
        {"a wall behind the target", 20, 30, "SimpleStaticObject", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Game::HitEntity& t = target({0, 0, r.targetZ});
        engine::GameObject* w = r.wallZ > 0.0f ? &wall(r.wallZ, r.wallLayer) : nullptr;
        if (w) w->setActive(true);
        frame();
        EXPECT_EQ(manager->OnPlayerSignline(t), r.inSight);
        if (w) world().destroy(*w);
        world().destroy(t.gameObject());
        frame();
    }

    // The transform form looks from feet to feet, with no reach limit.
    engine::GameObject& far = object("FarPoint");
    far.transform().setPosition({0, 1, 80});
    engine::GameObject& blocking = wall(60, "SimpleStaticObject");
    frame();
    EXPECT_TRUE(manager->OnPlayerSignline(far.transform()));
    blocking.setActive(true);
    frame();
    EXPECT_FALSE(manager->OnPlayerSignline(far.transform()));
}

TEST_F(PlayerManagement, SwitchingBodiesReplacesTheHeroAndResettingBringsTheDefaultBack) {
    spawn({3, 0, 4}, engine::Quat::fromEuler({0, 90, 0}));
    run(0.2f);
    Game::Player* original = player;
    engine::GameObject* originalRagdoll = manager->playerRagdollInstance.get();
    int enabled = 0, disabled = 0;
    original->PlayerEnableEvent.add([&] { ++enabled; });
    original->PlayerDisableEvent.add([&] { ++disabled; });
    const engine::GameObject& variant = *world().templateObject(content::hero::kHeroTemplate);
    const Vec3 at = body->transform().position();

    // The first switch: the default body is kept, inactive.
    manager->SwitchPlayer(variant);
    engine::GameObject* first = manager->currPlayerInstance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, body);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(nearVec(first->transform().position(), at, 1e-5f));
    EXPECT_TRUE(engine::testkit::sameRotation(first->transform().rotation(), body->transform().rotation()));
    Game::Player* switched = first->get<Game::Player>();
    EXPECT_EQ(manager->Player.get(), switched);
    EXPECT_EQ(manager->AnimationController.get(), first->get<AnimationController>());
    EXPECT_EQ(manager->CurrentActionController.get(), first->get<Game::PlayerActionController>());
    EXPECT_FALSE(manager->PlayerIsDefault());
    EXPECT_FALSE(manager->IsOriginalPlayer());
    EXPECT_EQ(manager->DefaulPlayer().get(), original);
    EXPECT_FLOAT_EQ(switched->Health.Current, 100.0f) << "the new body is set up";
    EXPECT_FLOAT_EQ(first->get<AnimationController>()->originalHeight, content::hero::kCapsuleHeight);
    engine::GameObject* firstRagdoll = manager->playerRagdollInstance.get();
    ASSERT_NE(firstRagdoll, nullptr);
    EXPECT_NE(firstRagdoll, originalRagdoll);
    EXPECT_FALSE(firstRagdoll->activeSelf());
    EXPECT_FALSE(originalRagdoll->activeSelf());

    // The second switch destroys the first switched body and its ragdoll.
    first->transform().setPosition({10, 0, -5});
    first->transform().setForward({-1, 0, 0});
    const engine::Ref<engine::GameObject> firstRef(first), firstRagdollRef(firstRagdoll);
    manager->SwitchPlayer(variant);
    engine::GameObject* second = manager->currPlayerInstance.get();
    EXPECT_TRUE(nearVec(second->transform().position(), {10, 0, -5}, 1e-5f));
    frame();
    EXPECT_FALSE(firstRef.alive());
    EXPECT_FALSE(firstRagdollRef.alive());
    EXPECT_TRUE(engine::Ref<engine::GameObject>(originalRagdoll).alive()) << "the default ragdoll is kept";

    // Back to the default body, at the switched body's place and facing.
    const Vec3 last = second->transform().position();
    const engine::Ref<engine::GameObject> secondRef(second);
    manager->ResetPlayer();
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(nearVec(body->transform().position(), last, 1e-4f));
    EXPECT_TRUE(nearVec(body->transform().forward(), {-1, 0, 0}, 1e-4f));
    EXPECT_EQ(manager->Player.get(), original);
    EXPECT_EQ(manager->AnimationController.get(), driver);
    EXPECT_EQ(manager->playerRagdollInstance.get(), originalRagdoll);
    EXPECT_FALSE(originalRagdoll->activeSelf());
    EXPECT_TRUE(manager->IsOriginalPlayer());
    EXPECT_TRUE(manager->PlayerIsDefault());
    frame();
    EXPECT_FALSE(secondRef.alive());

    // On the default body a reset does nothing at all.
    manager->ResetPlayer();
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(manager->Player.get(), original);
}

class GameSceneHero : public engine::testkit::EngineTest {};

// What the game does: the game scene puts the hero on the district's spawn
// point, set up, and he stands there.
TEST_F(GameSceneHero, TheGameSceneSpawnsTheHeroStandingAndSetUp) {
    engine.scenes().load("Game");
    frame();
    ASSERT_NE(engine.scenes().activeScene(), nullptr);
    ASSERT_EQ(engine.scenes().activeScene()->name(), "Game");
    Game::PlayerManager* manager = Game::PlayerManager::Instance();
    ASSERT_NE(manager, nullptr);
    Game::Player* hero = manager->Player.get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->gameObject().parent()->name(), "PlayerSpawn");
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(hero->Health.Max, 100.0f);
    EXPECT_TRUE(Game::EntityManager::Instance().IsRegistered(*hero));
    ASSERT_NE(manager->playerRagdollInstance.get(), nullptr);
    EXPECT_FALSE(manager->playerRagdollInstance->activeSelf());

    // At the district's spawn point, facing its way, and still there after three seconds.
    const content::city::District* district = content::city::District::Find();
    ASSERT_NE(district, nullptr);
    const content::city::Spot spawn = district->Layout.spawn;
    EXPECT_TRUE(nearVec(hero->transform().position(), spawn.position, 1e-4f));
    EXPECT_NEAR(hero->transform().eulerAngles().y, spawn.yaw, 1e-3f);
    frames(150);
    EXPECT_TRUE(nearVec(hero->transform().position(), spawn.position, 0.02f));
    EXPECT_TRUE(hero->gameObject().activeInHierarchy());
    EXPECT_FALSE(hero->Dead);
}

}  // namespace
