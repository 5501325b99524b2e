/*
 * Turns contacts with a melee volume into hits reported through the weapon's InflictDamageEvent.
 * Init ties the trigger to its weapon, collider and owner and has to come first. After that
 * SetAttackStatus opens and closes the window, and onTriggerBegin handles contacts while it is
 * open. The list of struck entities lasts for one window and keeps a body with many colliders from
 * being hurt repeatedly.
 */
#include "weapons/melee/MeleeDamageTrigger.hpp"

#include "city/ragdoll/BodyPartDamageReciever.hpp"
#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/app/GameManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "weapons/core/Friendliness.hpp"
#include "weapons/melee/MeleeWeapon.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::MeleeDamageTrigger, "Game.MeleeDamageTrigger", engine::Behaviour) {}

namespace {

// The entity a swing landing on `entity` strikes: the whole body for a part
// of a body, the whole ragdoll for one of its bones, else the entity itself.
HitEntity* StruckEntity(HitEntity* entity) {
    if (auto* bone = dynamic_cast<RagdollDamageReciever*>(entity)) return bone->RdStatus.get();
    return BodyPartDamageReciever::Rerouted(entity);
}

}  // namespace

void MeleeDamageTrigger::Init(MeleeWeapon& weapon) {
    parentWeapon = engine::Ref<MeleeWeapon>(&weapon);
    if (!DamageTrigger) DamageTrigger = engine::Ref<engine::Collider>(gameObject().get<engine::Collider>());
    owner = engine::Ref<HitEntity>(gameObject().getInParent<HitEntity>());
    // Room for 8 victims avoids early reallocation; it isn't a limit.
    hitedObjectsList.reserve(8);
}

void MeleeDamageTrigger::SetAttackStatus(bool status) {
    // The list is emptied before the collider is enabled, so contacts of the new window are never
    // checked against old victims. Closing leaves the list alone.
    if (status) hitedObjectsList.clear();
    if (engine::Collider* c = DamageTrigger.get()) c->setEnabled(status);
}

// The collider's enabled state is itself the window state; no separate flag has to be kept in
// step.
bool MeleeDamageTrigger::IsOpen() const {
    const engine::Collider* c = DamageTrigger.get();
    return c && c->enabled();
}

bool MeleeDamageTrigger::AlreadyHit(const HitEntity* victim) const {
    for (const engine::Ref<HitEntity>& e : hitedObjectsList)
        if (e.get() == victim) return true;
    return false;
}

void MeleeDamageTrigger::onTriggerBegin(engine::Collider& other) {
    if (!IsOpen()) return;
    // Every collider of one body or one ragdoll counts as that body.
    HitEntity* victim = StruckEntity(other.gameObject().getInParent<HitEntity>());
    HitEntity* self = owner.get();
    if (!victim || victim == self || AlreadyHit(victim)) return;
    if (DebugLog && Managers::GameManager::ShowDebugs) engine::log::info("Boom");
    // Without an owner there is no faction to compare, so anyone can be hit. Friends are turned
    // away before the list is touched and never enter it.
    if (self && FactionIsFriendly(self->Faction, victim->Faction)) return;
    MeleeWeapon* weapon = parentWeapon.get();
    if (!weapon) return;
    const engine::Vec3 from = transform().position();
    // The hit direction runs from this volume to the victim's aim point, not to its origin.
    const engine::Vec3 aim = victim->transform().position() + victim->NPCShootVectorOffset();
    weapon->InflictDamageEvent.raise(weapon, self, victim, from, (aim - from).normalized(), 0.0f);
    weapon->PlayHitSound(from);
    hitedObjectsList.emplace_back(victim);
}

void MeleeDamageTrigger::remapReferences(const engine::CloneMap& map) {
    DamageTrigger = map.map(DamageTrigger);
    owner = map.map(owner);
    parentWeapon = map.map(parentWeapon);
    for (engine::Ref<HitEntity>& e : hitedObjectsList) e = map.map(e);
}

}  // namespace Game
