#pragma once
// The hero from his template in a fresh headless engine with real physics: a
// flat walkable ground, the aiming service that casts the shots of every
// firearm, and the hero put in the scene as the game scene puts him
// (managers, spawn point, player manager), set up when the manager wakes.
// Run from the repository root: the template reads resources/.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/hero/HeroTemplate.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"

namespace herotest {

class HeroTest : public engine::testkit::EngineTest {
protected:
    using AnimationController = Game::Character::CharacterController::AnimationController;

    // `extraScenes`: the shipped scenes a test loads besides its own.
    explicit HeroTest(const std::vector<std::string>& extraScenes = {}) : EngineTest(extraScenes) {}

    // The ground and the aiming service, then the hero at `at`.
    Game::Player& spawn(engine::Vec3 at = engine::Vec3::zero(), engine::Quat facing = engine::Quat::identity()) {
        buildGround();
        aiming = &object("Aiming").addComponent<Game::Character::CharacterController::TargetManager>();
        body = &content::hero::spawnHero(*scene, at, facing);
        player = body->get<Game::Player>();
        manager = Game::PlayerManager::Instance();
        driver = body->get<AnimationController>();
        return *player;
    }

    // A square of walkable ground at height 0.
    void buildGround(float halfSize = 100.0f) {
        engine::GameObject& ground = object("Ground");
        ground.setLayer(engine.settings().layerFromName("Walkable"));
        auto quad = std::make_shared<engine::CollisionMesh>();
        quad->vertices = {{-halfSize, 0.0f, -halfSize},
                          {-halfSize, 0.0f, halfSize},
                          {halfSize, 0.0f, halfSize},
                          {halfSize, 0.0f, -halfSize}};
        quad->indices = {0, 1, 2, 0, 2, 3};
        ground.addComponent<engine::MeshCollider>().setMesh(quad);
    }

    // Physics steps (one per frame) for `seconds`.
    void run(float seconds) { frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    Game::Character::CharacterController::TargetManager* aiming = nullptr;
    engine::GameObject* body = nullptr;
    Game::Player* player = nullptr;
    Game::PlayerManager* manager = nullptr;
    AnimationController* driver = nullptr;
};

}  // namespace herotest
