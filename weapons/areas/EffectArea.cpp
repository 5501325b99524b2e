/*
 * Keeps a list of the colliders inside a trigger while the area is active, and starts and stops
 * the effect around it. Activate enables the trigger, collects what is already inside, then calls
 * StartEffect; trigger events keep the list current until Deactivate empties it. Derived areas
 * supply their effect by overriding StartEffect and StopEffect.
 */
#include "weapons/areas/EffectArea.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "player/damage/HitEntity.hpp"
#include "weapons/effects/BaseFX.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::EffectArea, "Game.EffectArea", engine::Behaviour) {}

float EffectArea::Now() { return engine::Engine::current().time().now(); }

void EffectArea::onWake() {
    if (!TriggerCollider) TriggerCollider = engine::Ref<engine::Collider>(gameObject().get<engine::Collider>());
    if (engine::Collider* c = TriggerCollider.get()) {
        c->setIsTrigger(true);
        // The trigger stays off until Activate, so a waking area does not collect colliders yet.
        c->setEnabled(false);
    }
    if (BaseFX* fx = VisualEffects.get()) {
        // Handed over before the start, so the effect has its duration when StartEffect runs.
        fx->EffectDuration = EffectDuration;
        fx->StartEffect();
    }
}

void EffectArea::onEnable() {
    // An area with practically no duration follows its enabled state: it activates here and ends
    // in onDisable. One with a longer duration waits for a call to Activate.
    if (EffectDuration < 0.001f) Activate();
}

void EffectArea::onDisable() {
    if (EffectDuration < 0.001f) Deactivate();
}

void EffectArea::onPhysicsStep() {
    // A duration of 0 means no time limit. With a duration of 3 and activation at 10.0, the area
    // ends in the first physics step at or after 13.0.
    if (effectIsActive && EffectDuration != 0.0f && Now() - activationTime >= EffectDuration) Deactivate();
}

void EffectArea::Activate(HitEntity* initiator) {
    // Stored before activation, so StartEffect can already use it. On an area that is already
    // active, the initiator still changes although the call below does nothing more.
    areaInitiator = engine::Ref<HitEntity>(initiator);
    Activate();
}

void EffectArea::Activate() {
    // A repeated call neither extends the running time nor starts the effects again.
    if (effectIsActive) return;
    effectIsActive = true;
    activationTime = Now();
    engine::Collider* trigger = TriggerCollider.get();
    if (trigger) trigger->setEnabled(true);
    // Takes in what already stands inside at this moment. The trigger was enabled just above, so
    // the query may return it too and it is left out; the IsListed check prevents duplicates if a
    // trigger event reports the same collider.
    for (const engine::Ref<engine::Collider>& r : CheckTrigger(trigger))
        if (engine::Collider* c = r.get(); c && c != trigger && !IsIgnored(*c) && !IsListed(*c))
            affectedColliders.emplace_back(c);
    StartEffect();
    if (BaseFX* fx = VisualEffects.get()) fx->StartEffect();
}

void EffectArea::Deactivate() {
    if (!effectIsActive) return;
    if (engine::Collider* trigger = TriggerCollider.get()) trigger->setEnabled(false);
    // The list is emptied and the flag cleared before StopEffect, so an override finds the area
    // already inactive.
    affectedColliders.clear();
    effectIsActive = false;
    StopEffect();
    if (BaseFX* fx = VisualEffects.get()) fx->StopEffect();
}

void EffectArea::StartEffect() {
    if (!DebugLog) return;
    for (const engine::Ref<engine::Collider>& r : affectedColliders)
        if (const engine::Collider* c = r.get()) engine::log::info(std::string(c->gameObject().name()), this);
}

void EffectArea::onTriggerBegin(engine::Collider& other) {
    // The overlap queries use the same layers, so both ways into the list accept the same
    // colliders.
    if (!AffectedLayers.contains(other.gameObject().layer())) return;
    if (IsIgnored(other) || IsListed(other)) return;
    affectedColliders.emplace_back(&other);
}

void EffectArea::onTriggerEnd(engine::Collider& other) {
    if (!AffectedLayers.contains(other.gameObject().layer())) return;
    std::erase_if(affectedColliders, [&](const engine::Ref<engine::Collider>& r) { return r.get() == &other; });
}

// The result is a view into the reused buffer, so it has to be consumed before the next call
// overwrites it.
std::span<const engine::Ref<engine::Collider>> EffectArea::CheckTrigger(engine::Collider* sensor) {
    const engine::PhysicsQueries& queries = engine::physics();
    const engine::Vec3 at = transform().position();
    int n = 0;
    if (auto* sphere = dynamic_cast<engine::SphereCollider*>(sensor)) {
        n = queries.overlapSphereInto(checked, at + sphere->center(), sphere->radius(), AffectedLayers);
    } else if (auto* box = dynamic_cast<engine::BoxCollider*>(sensor)) {
        n = queries.overlapBoxInto(checked, at + box->center(), box->bounds().extents, box->transform().rotation(),
                                   AffectedLayers);
    } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(sensor)) {
        const engine::Vec3 axis = capsule->direction() == 0   ? engine::Vec3::right()
                                  : capsule->direction() == 1 ? engine::Vec3::up()
                                                              : engine::Vec3::forward();
        const engine::Vec3 centre = at + capsule->center();
        // From the centre to the centre of each end sphere: height 2 and radius 0.5 give 0.5, and
        // adding the radius at both ends restores the full height of 2.
        const engine::Vec3 half = axis * (capsule->height() / 2.0f - capsule->radius());
        if (DebugLog) engine::debug::drawLine(centre - half, centre + half);
        n = queries.overlapCapsuleInto(checked, centre - half, centre + half, capsule->radius(), AffectedLayers);
    } else {
        // With no trigger, or one of another shape, a sphere of radius 1 around the area stands
        // in.
        n = queries.overlapSphereInto(checked, at, 1.0f, AffectedLayers);
    }
    return std::span<const engine::Ref<engine::Collider>>(checked.data(), static_cast<std::size_t>(n));
}

void EffectArea::SetIgnorable(std::span<engine::Collider* const> colliders) {
    // Replaces the earlier list. Colliders already affected are not removed, so set this before
    // activation.
    ignoreColliders.clear();
    for (engine::Collider* c : colliders) ignoreColliders.emplace_back(c);
}

bool EffectArea::IsIgnored(const engine::Collider& c) const {
    return std::any_of(ignoreColliders.begin(), ignoreColliders.end(),
                       [&](const engine::Ref<engine::Collider>& r) { return r.get() == &c; });
}

bool EffectArea::IsListed(const engine::Collider& c) const {
    return std::any_of(affectedColliders.begin(), affectedColliders.end(),
                       [&](const engine::Ref<engine::Collider>& r) { return r.get() == &c; });
}

void EffectArea::remapReferences(const engine::CloneMap& map) {
    TriggerCollider = map.map(TriggerCollider);
    VisualEffects = map.map(VisualEffects);
    for (engine::Ref<engine::Collider>& c : affectedColliders) c = map.map(c);
    for (engine::Ref<engine::Collider>& c : ignoreColliders) c = map.map(c);
    areaInitiator = map.map(areaInitiator);
}

}  // namespace Game
