/*
 * Applies damage or a ragdoll change to one chosen entity through two methods registered by name.
 * The entity is settled once on wake, and both methods throw when it is missing.
 */
#include "player/tools/TestsHelper.hpp"

#include "engine/core/Error.hpp"
#include "player/body/Human.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/damage/HitEntity.hpp"

ENGINE_REGISTER_TYPE(Game::Tools::TestsHelper, "Game.Tools.TestsHelper", engine::Behaviour) {
    t.method("SetDamage", &Game::Tools::TestsHelper::SetDamage);
    t.method("ChangeOnRagdoll", &Game::Tools::TestsHelper::ChangeOnRagdoll);
}

namespace Game::Tools {

void TestsHelper::onWake() {
    // An entity set beforehand wins over the current player.
    if (CurrentHitEntity) return;
    if (PlayerManager* players = PlayerManager::Instance())
        CurrentHitEntity = engine::Ref<HitEntity>(players->Player.get());
}

void TestsHelper::SetDamage() {
    HitEntity* entity = CurrentHitEntity.get();
    if (!entity) throw engine::Error("Don't have hit entity for set damage");
    // The null owner makes the hit anonymous, and the zero vectors give it no position or
    // direction.
    entity->OnHit(DamageType::Instant, nullptr, dmg, engine::Vec3::zero(), engine::Vec3::zero(), 0.0f);
}

void TestsHelper::ChangeOnRagdoll() {
    HitEntity* entity = CurrentHitEntity.get();
    if (!entity) throw engine::Error("Don't have hit entity for change on ragdoll");
    // Not every HitEntity is a Human, so the cast can fail for a valid entity.
    Human* human = dynamic_cast<Human*>(entity);
    if (!human) throw engine::Error("Can't change on ragdoll");
    human->ReplaceOnRagdoll(CanWakeUp, false);
}

void TestsHelper::remapReferences(const engine::CloneMap& map) { CurrentHitEntity = map.map(CurrentHitEntity); }

}  // namespace Game::Tools
