/*
 * Turns hits, water, collisions and the rope into damage or into a swap of the animated NPC for a
 * pooled ragdoll. The ReplaceOnRagdoll overloads all end in replace, which takes a ragdoll, copies
 * the model's pose and the hit's velocity onto it, switches the NPC's own object off and, where
 * waking is allowed, starts a wake-up component. currentRagdoll is the shared state: while it is
 * set no second swap happens, and the pool's before-return event or DeInit clears it.
 * LastHitVector, LastDamage and LastDamageType must be current before a swap, because replace
 * reads them for speed and template.
 */
#include "city/npc/HumanoidStatusNPC.hpp"

#include <algorithm>
#include <string>

#include "city/EntityManager.hpp"
#include "city/FactionsManager.hpp"
#include "city/npc/BaseNPC.hpp"
#include "city/ragdoll/RagdollDrowning.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/abilities/RopeDragAbility.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/sensors/CharacterWaterSensor.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::HumanoidStatusNPC, "Game.HumanoidStatusNPC", Game::BaseStatusNPC) {}

// A clone must point at its own sensor and ragdoll, so these references go through the map; the
// Ragdoll and RagdollWakeUper templates are not remapped here.
void HumanoidStatusNPC::remapReferences(const engine::CloneMap& map) {
    BaseStatusNPC::remapReferences(map);
    WaterSensor = map.map(WaterSensor);
    currentRagdoll = map.map(currentRagdoll);
    currentWakeUper = map.map(currentWakeUper);
}

void HumanoidStatusNPC::onWake() {
    BaseStatusNPC::onWake();
    if (SmallDynamicLayerNumber == -1)
        SmallDynamicLayerNumber = engine::Engine::current().settings().layerFromName("SmallDynamic");
}

void HumanoidStatusNPC::Init() {
    Initialization(true, true);
    if (CharacterWaterSensor* sensor = WaterSensor.get()) sensor->Init(*this);
}

void HumanoidStatusNPC::DeInit() {
    IsInWater = false;
    // The mainObject test limits this to a wake-up that still stands for this NPC. It runs before
    // the references are cleared, since currentWakeUper is the way to reach it.
    if (Game::RagdollWakeUper* wakeUper = currentWakeUper.get())
        if (wakeUper->mainObject.get() == &gameObject()) wakeUper->DeInitRagdoll(true, false, true);
    currentRagdoll = nullptr;
    currentWakeUper = nullptr;
}

void HumanoidStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos,
                              engine::Vec3 hitVector, float defenceReduction) {
    // Drowning passes a null owner, so water damage skips the faction report.
    if (owner && owner->Faction == Game::Faction::Player)
        if (FactionsManager* factions = engine::Engine::current().world().findFirst<FactionsManager>())
            factions->PlayerAttackHuman(this);
    BaseStatusNPC::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::OnDie() {
    // A second call must stop here, or the crime would be booked again and the death run twice.
    if (Dead) return;
    if (const HitEntity* killer = LastHitOwner.get(); killer && killer->Faction == Game::Faction::Player)
        if (FactionsManager* factions = engine::Engine::current().world().findFirst<FactionsManager>())
            factions->CommitedACrime();
    // A standing NPC has no ragdoll yet and gets one now. This has to come before
    // BaseStatusNPC::OnDie, because replace reads this body's pose.
    if (!currentRagdoll) {
        ReplaceOnRagdoll(false);
    } else if (Game::RagdollWakeUper* wakeUper = currentWakeUper.get()) {
        wakeUper->DeInitRagdoll(true, false, false);
    }
    // The body itself goes back; the ragdoll that stands in for it stays.
    BaseStatusNPC::OnDie();
}

void HumanoidStatusNPC::Drowning(float waterHeight, float drowningDamageCounter) {
    // Set before the damage, so that a ragdoll swapped in during this hit already counts as in
    // water. A drowningDamageCounter of 0.5 passes 0.5 * 12 = 6 as the damage.
    IsInWater = true;
    OnHit(DamageType::Water, nullptr, drowningDamageCounter * DeductedHpForDrowning, engine::Vec3::zero(),
          engine::Vec3::zero(), 0.0f);
    LastWaterHeight = waterHeight;
}

void HumanoidStatusNPC::OnCollisionSpecific(const engine::Contact* collision) {
    (void)collision;
    if (Ragdollable) ReplaceOnRagdoll(!Dead);
}

void HumanoidStatusNPC::Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) {
    if (!Ragdollable) return;
    // The fight-or-flee controller takes the hero as its target once it exists.
    if (Game::BaseNPC* npc = BaseNPC.get()) npc->ChangeController(Game::BaseNPC::NPCControllerType::Smart);
    // If a ragdoll already stands in, the swap does nothing, yet GetRagdollHips finds that ragdoll
    // and it is pulled all the same.
    ReplaceOnRagdoll(true);
    if (const engine::Transform* hips = GetRagdollHips())
        if (engine::Rigidbody* body = hips->gameObject().get<engine::Rigidbody>())
            RopeDragAbility::Push(*body, 6.0f, 6.0f, engine::Vec3::zero(), hit, source);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp) {
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, engine::Vec3 force) {
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
    // Null means this call swapped nothing in, so an NPC that is already lying gets no impulse.
    if (!ragdoll) return;
    if (const engine::Transform* hips = hipsOf(*ragdoll))
        if (engine::Rigidbody* body = hips->gameObject().get<engine::Rigidbody>())
            body->addForce(force, engine::ForceMode::Impulse);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(float health, engine::GameObject*& ragdoll) {
    // The ragdoll carries the health the body is left with, so that the
    // damage that knocked it over is not undone when it gets up.
    replace(health > 0.0f, health, ragdoll);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& ragdoll) {
    replace(canWakeUp, Health.Current, ragdoll);
}

void HumanoidStatusNPC::replace(bool canWakeUp, float wakeHealth, engine::GameObject*& ragdoll) {
    ragdoll = nullptr;
    const engine::GameObject* ragdollTemplate = Ragdoll.get();
    // Ragdoll must be set even for a death, because the damage-specific ragdoll only takes the
    // place of an existing template.
    if (!ragdollTemplate || currentRagdoll) return;
    if (!canWakeUp && !IsTransformer)
        if (const PlayerDieManager* dieManager = PlayerDieManager::Instance())
            if (const engine::GameObject* specific = dieManager->GetSpecificRagdoll(LastDamageType))
                ragdollTemplate = specific;

    GlobalComponent::PoolManager& pools = GlobalComponent::PoolManager::Instance();
    engine::GameObject* taken = nullptr;
    // A failed take ends in the log with nothing changed yet: the NPC keeps standing and
    // currentRagdoll stays empty.
    try {
        taken = &pools.GetFromPool(*ragdollTemplate);
    } catch (const engine::Error&) {
        taken = nullptr;
    }
    if (!taken) {
        engine::log::error("Current ragdoll for object " + std::string(gameObject().name()) + " not inited!", this);
        return;
    }
    currentRagdoll = engine::Ref<engine::GameObject>(taken);
    // The handler holds a Ref instead of this, since the ragdoll can outlive the NPC. Comparing
    // with the returned object keeps a late return from clearing a newer ragdoll.
    const engine::Ref<HumanoidStatusNPC> self(this);
    pools.AddBeforeReturnEvent(currentRagdoll, [self](engine::GameObject& returned) {
        if (HumanoidStatusNPC* status = self.get())
            if (status->currentRagdoll.get() == &returned) {
                status->currentRagdoll = nullptr;
                status->currentWakeUper = nullptr;
            }
    });

    engine::Transform& body = transform();
    taken->transform().setPosition(body.position());
    taken->transform().setRotation(body.rotation());
    // The ragdoll is the visible model's twin: its bones take the model's pose.
    const Game::BaseNPC* root = BaseNPC.get();
    const engine::GameObject* model = root ? root->RootModel.get() : nullptr;
    const engine::Transform& posed = model ? model->transform() : body;

    // The hit vector is scaled by the capped damage: 20 gives 20 / 5 = 4 times the vector, while
    // 60 is cut to 30 and gives 6 times.
    ragdollStartVelocity = LastHitVector * (std::min(LastDamage, VelocityTreshold) / VelocityReduction);
    if (LastDamage > VelocityTreshold) LastDamage = VelocityTreshold;

    // The bones are posed while the ragdoll is off, so it becomes active already in the model's
    // pose.
    taken->setActive(false);
    CopyTransformRecurse(posed, *taken);
    taken->setActive(true);
    // A body takes its velocity only once it is in the simulation.
    CopyVelocityRecurse(posed, *taken);
    taken->transform().setParent(nullptr);
    ragdoll = taken;
    gameObject().setActive(false);

    engine::Transform* hips = hipsOf(*taken);
    if (IsInWater && hips) {
        RagdollDrowning& drowning = taken->addComponent<RagdollDrowning>();
        drowning.Init(*hips, LastWaterHeight);
        const engine::Ref<RagdollDrowning> added(&drowning);
        // The component was added for this use only; destroying it before the return keeps the
        // pooled ragdoll from carrying it into its next use.
        pools.AddBeforeReturnEvent(currentRagdoll, [added](engine::GameObject&) {
            if (RagdollDrowning* d = added.get()) engine::Engine::current().world().destroy(*d);
        });
    }
    if (!canWakeUp) {
        if (hips) RagdollWakeUper::SetupRagdollMark(hips->gameObject());
        if (RagdollDestroyTime > 0.0f) pools.ReturnToPoolWithDelay(currentRagdoll, RagdollDestroyTime);
        return;
    }
    const engine::GameObject* wakeUpTemplate = RagdollWakeUper.get();
    if (!wakeUpTemplate) return;
    // A ragdoll that already carries a wake-up uses that one; otherwise one is taken from the pool
    // and hung on the hips with no offset.
    Game::RagdollWakeUper* wakeUper = taken->getInChildren<Game::RagdollWakeUper>();
    if (!wakeUper) {
        if (!hips) {
            engine::log::warning("NPC " + std::string(gameObject().name()) + ": the ragdoll has no hips to get up from",
                                 this);
            return;
        }
        engine::GameObject& copy = pools.GetFromPool(*wakeUpTemplate);
        wakeUper = copy.get<Game::RagdollWakeUper>();
        if (!wakeUper) {
            pools.ReturnToPool(engine::Ref<engine::GameObject>(&copy));
            return;
        }
        engine::Transform& placed = wakeUper->transform();
        placed.setParent(hips, false);
        placed.setLocalPosition(engine::Vec3::zero());
        placed.setLocalRotation(engine::Quat::identity());
    }
    currentWakeUper = engine::Ref<Game::RagdollWakeUper>(wakeUper);
    wakeUper->Init(gameObject(), Health.Max, wakeHealth, Defence, Faction);
}

// World position and rotation are set on a parent before its children, because moving a parent
// carries the children along. A child without a same-named partner in the model is skipped with
// everything under it.
void HumanoidStatusNPC::CopyTransformRecurse(const engine::Transform& model, engine::GameObject& ragdoll) const {
    engine::Transform& target = ragdoll.transform();
    target.setPosition(model.position());
    target.setRotation(model.rotation());
    target.setLocalScale(model.localScale());
    if (SmallDynamicLayerNumber >= 0) ragdoll.setLayer(SmallDynamicLayerNumber);
    const engine::GameObject& modelObject = model.gameObject();
    for (std::size_t i = 0; i < ragdoll.childCount(); ++i) {
        engine::GameObject& child = ragdoll.child(i);
        if (const engine::GameObject* match = modelObject.findChild(child.name()))
            CopyTransformRecurse(match->transform(), child);
    }
}

// Follows the same name matches as the pose copy, so a body under an unmatched child gets no
// velocity here; each body reached gets the same vector.
void HumanoidStatusNPC::CopyVelocityRecurse(const engine::Transform& model, engine::GameObject& ragdoll) const {
    if (engine::Rigidbody* body = ragdoll.get<engine::Rigidbody>()) body->setVelocity(ragdollStartVelocity);
    const engine::GameObject& modelObject = model.gameObject();
    for (std::size_t i = 0; i < ragdoll.childCount(); ++i) {
        engine::GameObject& child = ragdoll.child(i);
        if (const engine::GameObject* match = modelObject.findChild(child.name()))
            CopyVelocityRecurse(match->transform(), child);
    }
}

// A missing metarig or hips gives nullptr, and the callers then leave out the pull, the impulse or
// the drowning.
engine::Transform* HumanoidStatusNPC::hipsOf(const engine::GameObject& ragdoll) {
    const engine::GameObject* metarig = ragdoll.findChild("metarig");
    const engine::GameObject* hips = metarig ? metarig->findChild("hips") : nullptr;
    return hips ? &hips->transform() : nullptr;
}

engine::Transform* HumanoidStatusNPC::GetRagdollHips() const {
    const engine::GameObject* ragdoll = currentRagdoll.get();
    return ragdoll ? hipsOf(*ragdoll) : nullptr;
}

}  // namespace Game
