/*
 * Floats a ragdoll by its hips. Init must run first, as it supplies the body and the water height;
 * from then on each physics step tests whether the player can see the body, then applies lift,
 * limits drift and spin, and eases the hips toward the surface. Disabling the component ends this
 * until the next Init.
 */
#include "city/ragdoll/RagdollDrowning.hpp"

#include <algorithm>

#include "engine/host/Engine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::RagdollDrowning, "Game.RagdollDrowning", engine::Behaviour) {}

void RagdollDrowning::remapReferences(const engine::CloneMap& map) {
    Behaviour::remapReferences(map);
    hips = map.map(hips);
}

void RagdollDrowning::Init(engine::Transform& hipsTransform, float waterHeight) {
    isInit = true;
    waterHight = waterHeight;
    hips = engine::Ref<engine::Rigidbody>(hipsTransform.gameObject().get<engine::Rigidbody>());
    if (engine::Rigidbody* body = hips.get()) {
        body->setVelocity(engine::Vec3::zero());
        body->setAngularVelocity(engine::Vec3::zero());
    }
}

void RagdollDrowning::onPhysicsStep() {
    if (!isInit) return;
    // Without a player manager or a player the sight test is skipped and the body keeps floating.
    if (const PlayerManager* players = PlayerManager::Instance(); players && players->Player)
        if (!players->OnPlayerSignline(transform())) {
            // Out of the player's sight: gone (a body that is not pooled stays).
            if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull())
                pools->ReturnToPool(engine::Ref<engine::GameObject>(&gameObject()));
            return;
        }
    engine::Rigidbody* body = hips.get();
    if (!body) return;
    // Hips 0.2 m under the surface get 1100 * 0.2 = 220 upward; above the surface the sign turns
    // and the force pulls them down.
    body->addForce(engine::Vec3::up() * (FloatingForce * (waterHight - body->position().y)));
    engine::Vec3 v = body->velocity();
    v.x = std::clamp(v.x, -ClampVelocity, ClampVelocity);
    v.z = std::clamp(v.z, -ClampVelocity, ClampVelocity);
    body->setVelocity(v);
    engine::Vec3 w = body->angularVelocity();
    w.y = 0.0f;
    body->setAngularVelocity(w);
    engine::Vec3 p = body->position();
    // Closes a share of the gap equal to the step's time: with a delta of 0.02, a gap of 1 m
    // shrinks by 2 cm. The clamp keeps a long step from overshooting the surface.
    p.y += (waterHight - p.y) * std::clamp(engine::Engine::current().time().delta(), 0.0f, 1.0f);
    body->setPosition(p);
}

}  // namespace Game
