/*
 * Shows or hides the speed lines on every update according to the player's squared speed. onStart
 * prepares the squared thresholds that Share and onUpdate compare against, which avoids a square
 * root per frame. While the lines show, the group's depth follows the speed and random jitter
 * makes them flicker.
 */
#include "camera/effects/SpeedEffect.hpp"

#include "engine/math/Mathf.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"

ENGINE_REGISTER_TYPE(Game::SpeedEffect, "Game.SpeedEffect", engine::Behaviour) {}

namespace Game {

void SpeedEffect::remapReferences(const engine::CloneMap& map) {
    m_SpeedEffectCamera = map.map(m_SpeedEffectCamera);
    m_RootLines = map.map(m_RootLines);
    for (engine::Ref<engine::Transform>& line : lines) line = map.map(line);
}

engine::Rigidbody* SpeedEffect::curRbody() const {
    PlayerManager* manager = PlayerManager::Instance();
    Player* player = manager ? manager->Player.get() : nullptr;
    return player ? player->get<engine::Rigidbody>() : nullptr;
}

void SpeedEffect::onStart() {
    // Squared once here, so later changes to the two velocity fields have no effect on the running
    // effect.
    velForMaxEffectSqr = velocityForMaxEffect * velocityForMaxEffect;
    velForEnableEffectSqr = velocityForEnableEffect * velocityForEnableEffect;
}

float SpeedEffect::Share(float speedSqr) const {
    const float span = velForMaxEffectSqr - velForEnableEffectSqr;
    // Equal or reversed thresholds leave no span to divide by, so the effect becomes a plain
    // on/off switch.
    if (!(span > 0.0f)) return speedSqr > velForEnableEffectSqr ? 1.0f : 0.0f;
    const float clamped = engine::mathf::clamp(speedSqr, velForEnableEffectSqr, velForMaxEffectSqr);
    // With the default 5 and 20 m/s the limits are 25 and 400. A speed of 10 m/s gives (100 - 25)
    // / 375 = 0.2, which puts the group at z = -7.2.
    return engine::mathf::clamp01((clamped - velForEnableEffectSqr) / span);
}

void SpeedEffect::onUpdate() {
    engine::Rigidbody* body = curRbody();
    currentPlayerVelSqr = body ? body->velocity().sqrMagnitude() : 0.0f;
    engine::GameObject* root = m_RootLines.get();
    engine::Camera* linesCamera = m_SpeedEffectCamera.get();
    const bool show = body && body->gameObject().activeInHierarchy() && currentPlayerVelSqr > velForEnableEffectSqr;
    if (!show) {
        if (root && root->activeSelf()) root->setActive(false);
        if (linesCamera && linesCamera->enabled()) linesCamera->setEnabled(false);
        return;
    }
    if (root && !root->activeSelf()) root->setActive(true);
    if (linesCamera && !linesCamera->enabled()) linesCamera->setEnabled(true);
    if (!root) return;
    engine::Random& random = engine::Random::global();
    const float share = Share(currentPlayerVelSqr);
    engine::Transform& group = root->transform();
    engine::Vec3 place = group.localPosition();
    place.z = minZPos + share * (maxZPos - minZPos);
    group.setLocalPosition(place);
    // Sets the roll outright instead of adding to it, so the jitter never builds up over frames.
    group.setLocalRotation(engine::Quat::fromEuler(0.0f, 0.0f, random.range(-deltaRot, deltaRot)));
    for (const engine::Ref<engine::Transform>& line : lines) {
        engine::Transform* t = line.get();
        if (!t) continue;
        engine::Vec3 at = t->localPosition();
        // The spread is taken around lineLocalZPos, not the current depth, so lines cannot drift
        // away.
        at.z = lineLocalZPos + random.range(-deltaZ, deltaZ);
        t->setLocalPosition(at);
    }
}

}  // namespace Game
