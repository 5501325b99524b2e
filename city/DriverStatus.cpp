#include "city/DriverStatus.hpp"

#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DriverStatus, "Game.DriverStatus", Game::HitEntity) {}

void DriverStatus::remapReferences(const engine::CloneMap& map) {
    HitEntity::remapReferences(map);
    Driver = map.map(Driver);
}

void DriverStatus::Init(engine::GameObject& driver, bool vulnerable) {
    Driver = engine::Ref<engine::GameObject>(&driver);
    Vulnerable = vulnerable;
    Dead = false;
    if (const HitEntity* body = driver.get<HitEntity>()) Faction = body->Faction;
}

void DriverStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos,
                         engine::Vec3 hitVector, float defenceReduction) {
    if (Dead) return;
    LastDamageType = damageType;
    LastDamage = damage;
    LastHitOwner = engine::Ref<HitEntity>(owner);
    DamageEvent.raise(damage, owner);
    if (!Vulnerable) return;
    if (engine::GameObject* driver = Driver.get())
        if (HitEntity* body = driver->get<HitEntity>(); body && body != this)
            body->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

}  // namespace Game
