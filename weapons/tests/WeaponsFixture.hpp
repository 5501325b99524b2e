#pragma once
// Small combat scenes: hit entities with rigid bodies and box colliders on the
// "Character" layer, stepped through the headless engine.
#include <string>

#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "player/damage/HitEntity.hpp"

namespace weapons_test {

inline constexpr int kCharacterLayer = 15;

class CombatScene : public engine::testkit::AnimationTest {
protected:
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
};

}  // namespace weapons_test
