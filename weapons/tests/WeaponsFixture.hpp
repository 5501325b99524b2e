#pragma once
// Small combat scenes: hit entities with rigid bodies and box colliders on the
// "Character" layer, stepped through the headless engine, and the aiming
// service that casts every shot ray, as in the game scene.
#include <string>

#include "camera/manager/MultiCamera.hpp"
#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/damage/HitEntity.hpp"

namespace weapons_test {

inline constexpr int kCharacterLayer = 15;

using AimingService = Game::Character::CharacterController::TargetManager;

class CombatScene : public engine::testkit::AnimationTest {
protected:
    // The aiming service shoots on every layer but "Ignore Raycast" and
    // searches no auto-aim target.
    CombatScene() {
        aiming = &object("Aiming").addComponent<AimingService>();
        aiming->AimingLayerMask = engine::LayerMask::none();
    }

    // The main camera at `at` looking along +z, the aiming service's camera,
    // its crosshair resting (and standing) at the screen point `crosshair`.
    engine::Camera& crosshairCamera(engine::Vec3 at, engine::Vec3 crosshair) {
        engine::GameObject& o = object("Camera");
        o.transform().setPosition(at);
        engine::Camera& camera = o.addComponent<engine::Camera>();
        camera.isMain = true;
        aiming->Camera = engine::Ref<Game::MultiCamera>(&o.addComponent<Game::MultiCamera>());
        engine::GameObject& rest = scene->createObject("CrosshairStart", true);
        rest.transform().setPosition(crosshair);
        engine::GameObject& image = scene->createObject("Crosshair", true);
        image.transform().setPosition(crosshair);
        aiming->CrosshairStart =
            engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(&rest.transform()));
        aiming->CrosshairImage = engine::Ref<engine::Image>(&image.addComponent<engine::Image>());
        // The crosshair keeps up with its rest point at once.
        aiming->autoAimPositioningSpeed = 100.0f;
        return camera;
    }

    // A living entity of the faction, a 1 m box body at pos facing +z.
    Game::HitEntity& entity(const std::string& name, engine::Vec3 pos, Game::Faction faction, float health = 100.0f) {
        engine::GameObject& o = object(name);
        o.setLayer(kCharacterLayer);
        o.transform().setPosition(pos);
        engine::Rigidbody& body = o.addComponent<engine::Rigidbody>();
        body.setIsKinematic(true);
        o.addComponent<engine::BoxCollider>().setSize({1.0f, 1.0f, 1.0f});
        Game::HitEntity& e = o.addComponent<Game::HitEntity>();
        e.Faction = faction;
        e.Health.Max = health;
        e.Health.Current = health;
        e.HitEffect = static_cast<Game::HitEffectType>(-1);  // no hit effect
        return e;
    }
    // A static wall of the given size.
    engine::GameObject& wall(engine::Vec3 pos, engine::Vec3 size) {
        engine::GameObject& o = object("Wall");
        o.transform().setPosition(pos);
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    }
    // One physics step, so that the queries see what was just placed.
    void sync() { frame(); }

    AimingService* aiming = nullptr;
};

}  // namespace weapons_test
