#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "minigames/slot/Slot.hpp"

namespace Game {

// One reel of a slot machine: spins on real time, with its sound, until its
// longest spin time has passed or it is stopped, then shows its target
// symbol. The on-screen and the 3D reel differ only in how they move.
class SlotReel : public engine::Behaviour {
    ENGINE_TYPE(SlotReel)

    engine::Ref<Slot> targetSlot;
    // Strip units per frame (on screen) or degrees per second (3D).
    int rotationSpeed = 500;
    // Longest spin, seconds.
    int time = 10;
    // Seconds spun so far.
    float t = 0.0f;
    bool isRotating = false;

    // Spins towards the symbol.
    void Rotate(Slot* target);
    // Stops now and shows the target symbol.
    void StopRotation();
    Slot* GetTargetSlot() const { return targetSlot.get(); }

    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

protected:
    // One frame of spinning, `dt` real seconds long.
    virtual void Spin(float dt) = 0;
    // Puts the reel where it shows the target symbol.
    virtual void ShowTarget() = 0;
};

}  // namespace Game
