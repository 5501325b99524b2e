#pragma once
#include "economy/items/SkinSlot.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game {

// A character body's equipment component: where its accessory models attach.
//
// Here: the attachment points of the accessory slots. The region renderers,
// the body's default clothes and the bones its aiming reads are still to come.
class StuffHelper : public engine::Behaviour {
    ENGINE_TYPE(StuffHelper)

    // The attachment points of the accessory slots Hat to RightToe; empty
    // where the body has none.
    engine::Ref<engine::Transform> HatPlaceholder;
    engine::Ref<engine::Transform> GlassPlaceholder;
    engine::Ref<engine::Transform> MaskPlaceholder;
    engine::Ref<engine::Transform> LeftBraceletPlaceholder;
    engine::Ref<engine::Transform> RightBraceletPlaceholder;
    engine::Ref<engine::Transform> LeftHucklePlaceholder;
    engine::Ref<engine::Transform> RightHucklePlaceholder;
    engine::Ref<engine::Transform> LeftPalmPlaceholder;
    engine::Ref<engine::Transform> RightPalmPlaceholder;
    engine::Ref<engine::Transform> LeftToePlaceholder;
    engine::Ref<engine::Transform> RightToePlaceholder;

    StuffHelper() = default;
    StuffHelper(const StuffHelper&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The attachment point of an accessory slot; nullptr for the body-region
    // slots and where the body has no point.
    engine::Transform* GetPlaceholder(SkinSlot slot) const;
};

}  // namespace Game
