#pragma once

namespace engine {
class Rigidbody;
struct RaycastHit;
}  // namespace engine

namespace Game {

// What the rope can pull toward the hero: vehicles, NPC bodies and their
// ragdoll parts, humanoid bodies and pseudo-dynamic props. The rope calls
// Drag on the thing it hit when a drag shot pulls it in.
class IDraggable {
public:
    virtual ~IDraggable() = default;
    // `hit` is the rope's ray hit on this thing, `source` the hero's body.
    virtual void Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) = 0;
};

}  // namespace Game
