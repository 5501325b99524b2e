/*
 * Turns hits, knocks and fast movement of an NPC into alarms, damage and knock-over calls, and
 * retires the NPC on death. A hard enough contact becomes an OnHit call, which alarms the
 * surroundings if there is an attacker and then passes the damage to HitEntity. Separately, a slow
 * update measures horizontal speed and calls the same OnCollisionSpecific hook, but without a
 * contact. OnDie runs the base death step, chooses the drops and returns the NPC to its pool.
 */
#include "city/npc/BaseStatusNPC.hpp"

#include <cmath>

#include "city/EntityManager.hpp"
#include "city/npc/BaseNPC.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/app/GameManager.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/Transformer.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "city/DriverStatus.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseStatusNPC, "Game.BaseStatusNPC", Game::HitEntity) {}

void BaseStatusNPC::remapReferences(const engine::CloneMap& map) {
    HitEntity::remapReferences(map);
    BaseNPC = map.map(BaseNPC);
}

void BaseStatusNPC::onWake() {
    HitEntity::onWake();
    // The number is static, so one successful lookup serves the statuses that wake later; while it
    // reads -1, the next one looks again.
    if (bigDynamicLayerNumber == -1)
        bigDynamicLayerNumber = engine::Engine::current().settings().layerFromName("BigDynamic");
    slowUpdateProc.emplace([this] { VelocityCheck(); }, 1.0f);
    isTransformer = gameObject().get<Transformer>() != nullptr;
    if (!BaseNPC) BaseNPC = engine::Ref<Game::BaseNPC>(gameObject().get<Game::BaseNPC>());
}

void BaseStatusNPC::onEnable() {
    // A reused NPC may appear far from its last place. Without this reset the first speed sample
    // would include that jump.
    lastPosition = transform().position();
    checkSpeedTimer = CheckSpeedTime;
}

void BaseStatusNPC::onPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseStatusNPC::Init() { Initialization(true, true); }

void BaseStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos,
                          engine::Vec3 hitVector, float defenceReduction) {
    if (owner) EntityManager::Instance().OverallAlarm(owner, this, transform().position(), AlarmShoutRange);
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::OnStatusAlarm(HitEntity* disturber) {
    if (Game::BaseNPC* npc = BaseNPC.get()) npc->OnAlarm(disturber);
}

void BaseStatusNPC::onContactBegin(const engine::Contact& contact) {
    // Without a contact point there is no normal to project on, and front() on an empty vector is
    // undefined.
    if (contact.contacts.empty()) return;
    const engine::ContactPoint& first = contact.contacts.front();
    // The factors apply before the threshold. An approach of 6 alone stays under 10 and is
    // ignored; on the big-dynamic layer it becomes 18, and from behind as well 36.
    float d = engine::dot(contact.relativeVelocity, first.normal);
    if (const engine::GameObject* other = contact.gameObject.get();
        other && bigDynamicLayerNumber >= 0 && other->layer() == bigDynamicLayerNumber)
        d *= OnBigDynamicCollisionForceCounter;
    // The dot product of two unit vectors is a cosine, so above 0.2 means the relative velocity
    // lies within about 78 degrees of where the NPC faces.
    if (engine::dot(transform().forward(), contact.relativeVelocity.normalized()) > 0.2f)
        d *= OnBackCollisionRelativeForceCouter;
    if (std::fabs(d) < OnCollisionKnockingTreshold) return;
    OnHit(DamageType::Collision, FindCollisionDriver(contact), d * OnCollisionDamageCounter, first.point,
          first.normal.normalized(), 0.0f);
    OnCollisionSpecific(&contact);
}

void BaseStatusNPC::OnCollisionSpecific(const engine::Contact* collision) { (void)collision; }

HitEntity* BaseStatusNPC::FindCollisionDriver(const engine::Contact& collision) {
    const engine::GameObject* other = collision.gameObject.get();
    // A wall, or a vehicle without a driver, ends in nullptr; OnHit then applies the damage
    // without raising an alarm.
    const VehicleStatus* status = other ? other->get<VehicleStatus>() : nullptr;
    const DrivableVehicle* vehicle = status ? status->RootVehicle() : nullptr;
    return vehicle ? vehicle->CurrentDriver.get() : nullptr;
}

void BaseStatusNPC::VelocityCheck() {
    const engine::Vec3 here = transform().position();
    engine::Vec3 moved = here - lastPosition;
    // Height is left out, so a straight drop does not count as speed.
    moved.y = 0.0f;
    const float elapsed = slowUpdateProc ? slowUpdateProc->DeltaTime() : 0.0f;
    const float speed = elapsed > 0.0f ? moved.magnitude() / elapsed : 0.0f;
    // Updated during the grace time too, so the first speed that is judged covers one interval and
    // not the whole wait.
    lastPosition = here;
    // With 2.0 s of grace and 1.0 s per run, two runs count down and the third is the first to
    // judge. Moving 9 m sideways in that second gives 9 > 8 and knocks the NPC over.
    if (checkSpeedTimer > 0.0f) {
        checkSpeedTimer -= elapsed;
        return;
    }
    if (speed > MinVelocityToFall) OnCollisionSpecific(nullptr);
}

void BaseStatusNPC::OnDie() {
    // An NPC that is already dead neither drops again nor goes back to the pool a second time.
    if (Dead) return;
    HitEntity::OnDie();
    // Chosen before the return to the pool, while the transform still holds the place of death.
    DropPickup();
    engine::GameObject& root = BaseNPC ? BaseNPC->gameObject() : gameObject();
    if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull())
        pools->ReturnToPool(engine::Ref<engine::GameObject>(&root));
}

std::vector<BaseStatusNPC::Drop> BaseStatusNPC::ChooseDrops(engine::Vec3 position, engine::Vec3 forward,
                                                            engine::Vec3 right, float roll1, float roll2,
                                                            float healthChance, float armorChance,
                                                            bool playerHealthy, bool transformersGame,
                                                            bool isTransformer) {
    // Each roll succeeds with the chance stat / 50.
    const bool health = roll1 > 1.0f - healthChance / 50.0f;
    // A chance of 10 gives 1 - 10/50 = 0.8, so a roll of 0.85 succeeds. A chance of 0 gives 1.0,
    // which no roll in [0, 1] exceeds; from 50 up, any roll above 0 succeeds.
    const bool armor = roll2 > 1.0f - armorChance / 50.0f;
    std::vector<Drop> drops;
    // Health is tested before the game kind, so with a hurt player the two rolls decide in a
    // transformers game as well.
    if (playerHealthy) {
        if (transformersGame) {
            // Only transformer NPCs leave something in a transformers game: energy.
            if (isTransformer) drops.push_back({DropKind::Energy, position + right});
            return drops;
        }
        if (health) drops.push_back({DropKind::HealthPack, position + forward});
        if (armor) drops.push_back({DropKind::BodyArmor, position - forward});
        // Money needs no roll. The three offsets point ahead, behind and to the right, which keeps
        // the pickups apart.
        drops.push_back({DropKind::Money, position + right});
        return drops;
    }
    // A player at a quarter of his health or less gets only what heals and shields.
    if (health) drops.push_back({DropKind::HealthPack, position + forward});
    if (armor) drops.push_back({DropKind::BodyArmor, position - forward});
    return drops;
}

std::vector<BaseStatusNPC::Drop> BaseStatusNPC::DropPickup() {
    const Player* player = PlayerInteractionsManager::CurrentPlayer();
    const StatsManager* stats = player ? &player->stats : nullptr;
    const float healthChance = stats ? stats->GetPlayerStat(StatsList::HealthPickupChance) : 0.0f;
    const float armorChance = stats ? stats->GetPlayerStat(StatsList::BodyArmorPickupChance) : 0.0f;
    // Without a player both chances are 0 and this is true, so outside a transformers game the
    // choice is money alone.
    const bool healthy = !player || player->Health.Current > MinPlayerHealthProcentForHealthPack * player->Health.Max;
    const Managers::GameManager* game = Managers::GameManager::Instance();
    engine::Random& random = engine::Random::global();
    // Both rolls are drawn on each call, even where the rules ignore them, so a death takes two
    // numbers from the global generator.
    const float roll1 = random.value();
    const float roll2 = random.value();
    const engine::Transform& t = transform();
    // The pickup service has no way to make pickups yet; the choice stands
    // ready for it.
    return ChooseDrops(t.position(), t.forward(), t.right(), roll1, roll2, healthChance, armorChance, healthy,
                       game && game->IsTransformersGame, isTransformer);
}

}  // namespace Game
