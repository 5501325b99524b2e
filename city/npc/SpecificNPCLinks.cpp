/*
 * Registers the component and, when it is cloned, points its bones and each model collider at the
 * clone's counterparts through the map.
 */
#include "city/npc/SpecificNPCLinks.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::SpecificNPCLinks, "Game.SpecificNPCLinks", engine::Component) {}

void SpecificNPCLinks::remapReferences(const engine::CloneMap& map) {
    Hips = map.map(Hips);
    Head = map.map(Head);
    LeftHand = map.map(LeftHand);
    RightHand = map.map(RightHand);
    for (auto& c : ModelColliders) c = map.map(c);
}

}  // namespace Game
