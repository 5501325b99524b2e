#include "player/body/Player.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Player, "Game.Player", Game::HitEntity) {}

void Player::AddHealth(float amount) { Health.Change(amount); }

SurfaceSensor* Player::surfaceSensor() const { return gameObject().getInChildren<SurfaceSensor>(true); }

bool Player::CheckDrowning() {
    const SurfaceSensor* sensor = surfaceSensor();
    if (!sensor || !sensor->InWater() || IsFlying()) return false;
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    const bool inVehicle = interactions && interactions->inVehicle;
    if (!IsTransformer && !inVehicle && !(IsSwiming && stats.stamina.Current <= 0.0f)) return false;
    const float dt = engine::Engine::current().time().delta();
    OnHit(DamageType::Water, nullptr, Health.Max / DamagePerDrow * dt, engine::Vec3::zero(), engine::Vec3::zero(), 0.0f);
    return true;
}

void Player::OnDie() {
    if (Dead) return;
    Dead = true;
}

}  // namespace Game
