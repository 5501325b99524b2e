/*
 * Stands in for a vehicle's driver in the damage system. Init decides whether the driver is a
 * seated NPC or the player and stores that in IsPlayer and the two references; OnHit and OnDie
 * then choose their path by these, so Init has to run before either. Death ends with the status
 * going back to the pool, and the next Init makes it ready for another driver.
 */
#include "city/DriverStatus.hpp"

#include "city/FactionsManager.hpp"
#include "city/npc/BaseStatusNPC.hpp"
#include "engine/scene/GameObject.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/player/DummyDriver.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DriverStatus, "Game.DriverStatus", Game::HitEntity) {}

// The copied references still name the original's objects, so each one is looked up in the map; a
// new reference member needs its own line here.
void DriverStatus::remapReferences(const engine::CloneMap& map) {
    HitEntity::remapReferences(map);
    Driver = map.map(Driver);
    dummyDriver = map.map(dummyDriver);
    playerScript = map.map(playerScript);
}

void DriverStatus::Init(engine::GameObject& driver, bool vulnerable) {
    Initialization(true, true);
    Driver = engine::Ref<engine::GameObject>(&driver);
    InArmoredVehicle = !vulnerable;
    // A status reused from the pool may still be marked dead, and OnDie would then ignore the new
    // driver's death.
    Dead = false;
    if (Game::DummyDriver* dummy = driver.get<Game::DummyDriver>()) {
        dummyDriver = engine::Ref<Game::DummyDriver>(dummy);
        playerScript = engine::Ref<Game::Player>();
        const engine::GameObject* npc = dummy->DriverNPC.get();
        if (const BaseStatusNPC* status = npc ? npc->getInChildren<BaseStatusNPC>(true) : nullptr) {
            Health.Setup(status->Health.Current, status->Health.Max);
            Defence = status->Defence;
            Faction = status->Faction;
        }
        IsPlayer = false;
    } else if (Game::Player* player = driver.get<Game::Player>()) {
        playerScript = engine::Ref<Game::Player>(player);
        dummyDriver = engine::Ref<Game::DummyDriver>();
        Health.Setup(player->Health.Current, player->Health.Max);
        Defence = player->Defence;
        IsPlayer = true;
        Faction = player->Faction;
    }
}

void DriverStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos,
                         engine::Vec3 hitVector, float defenceReduction) {
    const Game::Player* player = playerScript.get();
    const bool transformerPlayer = IsPlayer && player && player->IsTransformer;
    // Comes before the faction report, so a hit stopped by the armour does not count as an attack
    // by the player either.
    if (InArmoredVehicle && damageType != DamageType::Instant && !transformerPlayer) return;
    if (owner && owner->Faction == Faction::Player)
        if (FactionsManager* factions = FactionsManager::Find()) factions->PlayerAttackHuman(this);
    if (IsPlayer) {
        // The body gets the untouched damage and defenceReduction. The Health copied here in Init
        // is not lowered on this path.
        if (Game::Player* body = playerScript.get()) body->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        return;
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void DriverStatus::OnDie() {
    if (Dead) return;
    HitEntity::OnDie();
    if (IsPlayer) {
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) interactions->DieInCar();
    } else if (Game::DummyDriver* dummy = dummyDriver.get()) {
        dummy->DriverDie();
    }
    // Last, because the status may be handed out again once it is in the pool; IsPlayer and
    // dummyDriver are needed before that.
    if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull())
        pools->ReturnToPool(*this);
}

}  // namespace Game
