/*
 * Times a reel's spin and its sound, and leaves the movement to Spin and ShowTarget. Rotate starts
 * the spin, onUpdate advances it, and StopRotation ends it, whether called from outside or when
 * time runs out.
 */
#include "minigames/slot/SlotReel.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

ENGINE_REGISTER_TYPE(Game::SlotReel, "Game.SlotReel", engine::Behaviour) {}

namespace Game {

void SlotReel::Rotate(Slot* target) {
    targetSlot = engine::Ref<Slot>(target);
    t = 0.0f;
    isRotating = true;
    if (auto* sound = gameObject().get<engine::AudioSource>(); sound && sound->isActiveAndEnabled()) sound->play();
}

void SlotReel::StopRotation() {
    isRotating = false;
    ShowTarget();
    if (auto* sound = gameObject().get<engine::AudioSource>()) sound->stop();
}

void SlotReel::onUpdate() {
    if (!isRotating) return;
    const float dt = engine::Engine::current().time().unscaledDelta();
    t += dt;
    // With time at 10, a frame that brings t to exactly 10 still spins; the first one beyond it
    // stops the reel.
    if (t <= static_cast<float>(time)) Spin(dt);
    else StopRotation();
}

void SlotReel::remapReferences(const engine::CloneMap& map) { targetSlot = map.map(targetSlot); }

}  // namespace Game
