#pragma once
#include <vector>

#include "city/npc/ActionType.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Game {

// The parts of an NPC's body that its controllers and weapons reach for,
// and the kind's fight-or-flee character. Authored with the NPC's template.
class SpecificNPCLinks : public engine::Component {
    ENGINE_TYPE(SpecificNPCLinks)

    // Bones of the model; the hands carry the weapon placeholders.
    engine::Ref<engine::GameObject> Hips;
    engine::Ref<engine::GameObject> Head;
    engine::Ref<engine::GameObject> LeftHand;
    engine::Ref<engine::GameObject> RightHand;
    std::vector<engine::Ref<engine::Collider>> ModelColliders;
    ActionType SmartActionType = ActionType::Coward;
    // Seconds the NPC sprints when it starts to run away.
    float SmartSprintTime = 2.0f;

    SpecificNPCLinks() = default;
    SpecificNPCLinks(const SpecificNPCLinks&) = default;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
