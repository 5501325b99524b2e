/*
 * Carries one hit from entry to outcome: OnHit reduces the damage by the defence, records the hit,
 * charges it to armour or health and, at zero health, hands over to OnDie unless TryHealthKit
 * refills the player. Both Die overloads go through OnHit as well, so a forced kill meets the same
 * defence, armour and immortality rules. The Dead flag is the shared gate: OnHit and OnDie return
 * at once while it is set, and Initialization and Resurrect clear it here.
 */
#include "player/damage/HitEntity.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "city/EntityManager.hpp"
#include "economy/GameItem.hpp"
#include "economy/ShopManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerEquipmentItemDisplay.hpp"
#include "player/damage/BodyArmorManager.hpp"
#include "quests/GameEventManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "weapons/BloodHitEffect.hpp"
#include "weapons/SparksHitEffect.hpp"
#include "world/pickups/PickUpManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::HitEntity, "Game.HitEntity", engine::Behaviour) {
    t.method("OnDieEventCaller", &Game::HitEntity::OnDieEventCaller);
}

HitEntity::HitEntity() {
    Health.Name = "Health";
    Health.Max = 100.0f;
    Health.RegenPerSecond = 0.0f;
}

// Rotates the local offset into world axes without adding the entity's position, so a caller that
// needs a point must add that itself.
engine::Vec3 HitEntity::NPCShootVectorOffset() const {
    const engine::Transform& t = transform();
    return t.right() * NpcShootVectorOffset.x + t.up() * NpcShootVectorOffset.y + t.forward() * NpcShootVectorOffset.z;
}

void HitEntity::remapReferences(const engine::CloneMap& map) { MainCollider = map.map(MainCollider); }

void HitEntity::onWake() { Defence.Init(10); }

void HitEntity::Initialization(bool setUpHealth, bool registerIManager) {
    Dead = false;
    DiedEvent.clear();
    if (setUpHealth) Health.Setup();
    if (registerIManager) EntityManager::Instance().Register(*this);
    LastDamageType = DamageType::Instant;
}

void HitEntity::Drowning(float waterHeight, float drowningDamageCounter) {
    (void)waterHeight;
    (void)drowningDamageCounter;
}

// Unlike Initialization this keeps the DiedEvent listeners, so those subscribed before the death
// hear the next one too. On a living entity it returns before registering, which avoids a second
// registration.
void HitEntity::Resurrect(bool registerInManager) {
    if (!Dead) return;
    Health.Setup();
    Dead = false;
    if (registerInManager) EntityManager::Instance().Register(*this);
    ResurrectedEvent.raise();
}

void HitEntity::Die() { Die(nullptr); }

// Twice the health leaves room for defence: at 40 health the hit is 80, and an Instant share of
// 0.5 still leaves 40, just enough to kill. A larger share leaves the entity alive.
void HitEntity::Die(HitEntity* lastHitOwner) {
    OnHit(DamageType::Instant, lastHitOwner, Health.Current * 2.0f, engine::Vec3::zero(), engine::Vec3::zero(), 0.0f);
}

// Compares the raw number only; defence, armour and Immortal are not taken into account.
bool HitEntity::DeadByDamage(float damage) const { return damage >= Health.Current; }

bool HitEntity::IsCurrentPlayer() const {
    const Player* player = PlayerInteractionsManager::CurrentPlayer();
    return player && player == this;
}

void HitEntity::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos,
                      engine::Vec3 hitVector, float defenceReduction) {
    if (Dead) return;
    if (!std::isfinite(damage) || std::isnan(defenceReduction)) {
        engine::log::warning("HitEntity " + std::string(gameObject().name()) +
                                 ": a hit whose damage or defence reduction is not a finite number is ignored",
                             this);
        return;
    }
    if (damage < 0.0f) {
        engine::log::warning("HitEntity " + std::string(gameObject().name()) + ": a negative damage (" +
                                 std::to_string(damage) + ") counts as 0",
                             this);
        damage = 0.0f;
    }

    // The share taken away: the defence beyond the reduction, never more than
    // all of it (summed defences can exceed 1, and a hit must never heal).
    const float value = Defence.GetValue(damageType);
    // A multiplier of 0.7 with a reduction of 0.2 gives a share of 0.5, so 40 damage becomes 20. A
    // summed multiplier of 1.4 without reduction is capped at 1 and the damage becomes 0.
    const float share = std::min(std::max(0.0f, value - defenceReduction), 1.0f);
    damage = damage - share * damage;

    // Recorded before any event is raised, because listeners may read these fields and OnDie
    // passes LastHitOwner on to the kill event.
    LastHitVector = hitVector;
    LastHitOwner = engine::Ref<HitEntity>(owner);
    LastDamage = damage;
    LastDamageType = damageType;

    if (!Immortal) {
        BodyArmorManager* armour = nullptr;
        // Water damage goes past the armour straight to health, and an entity other than the
        // current player has no armour looked up.
        if (damageType != DamageType::Water && IsCurrentPlayer()) armour = BodyArmorManager::Instance();
        if (armour && armour->BodyArmor.Current > 0.0f) {
            // The armour takes the whole hit, however little of it was left.
            armour->Change(-damage);
        } else {
            Health.Change(-damage);
        }
        OnHitEvent.raise(owner);
        // The kit is tried only once health has run out, so a survivable hit never uses one up.
        // DamageEvent follows this line, so its listeners may already find the entity dead.
        if (Health.Current <= 0.0f && !TryHealthKit(damageType)) OnDie();
        DamageEvent.raise(damage, owner);
    }

    SpecifficEffect(hitPos);
}

// Works only for melee and bullet deaths of the current player. It takes one kit from the stored
// count, for example 3 becomes 2, reports the new count to the equipment display and then adds a
// full maximum of health. Each early return leaves the count untouched.
bool HitEntity::TryHealthKit(DamageType damageType) {
    if (damageType != DamageType::MeleeHit && damageType != DamageType::Bullet) return false;
    Player* player = PlayerInteractionsManager::CurrentPlayer();
    if (!player || player != this) return false;
    GameItem* kit = PickUpManager::Instance().HealthKitGameItem.get();
    if (!kit) return false;
    // The same flag must be used for reading and writing the count, so that both calls address the
    // same entry.
    const bool inGems = kit->ShopVariables.gemPrice;
    const int count = Shop::ShopManager::GetBIValue(kit->ID, inGems);
    if (count <= 0) return false;
    Shop::ShopManager::SetBIValue(kit->ID, count - 1, inGems);
    PlayerEquipmentItemDisplay::CallEvent(kit, count - 1);
    player->AddHealth(player->Health.Max);
    return true;
}

void HitEntity::SpecifficEffect(engine::Vec3 hitPos) {
    switch (HitEffect) {
        case HitEffectType::Sparks:
            if (SparksHitEffect* effect = SparksHitEffect::Instance()) effect->Emit(hitPos);
            break;
        case HitEffectType::Blood:
            if (BloodHitEffect* effect = BloodHitEffect::Instance()) effect->Emit(hitPos);
            break;
    }
}

bool HitEntity::OnHealthPickUp(float hp) {
    if (!Dead && Health.Current < Health.Max) Health.Change(hp);
    return false;
}

void HitEntity::OnDieEventCaller() { OnDie(); }

// Dead is set before anything is notified, so a listener that hits or kills this entity again
// returns early and cannot repeat the death or overwrite LastHitOwner. The kill event comes last
// and carries a null attacker when the hit was anonymous or the attacker is gone.
void HitEntity::OnDie() {
    if (Dead) return;
    Dead = true;
    EntityManager::Instance().OnDeath(*this);
    DiedEvent.raise();
    if (GameEventManager* hub = GameEventManager::Instance())
        if (hub->Event) hub->Event->NpcKilledEvent(transform().position(), Faction, this, LastHitOwner.get());
}

}  // namespace Game
