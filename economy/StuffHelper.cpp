/*
 * Maps each accessory slot to the Transform on the body where its model attaches, and passes those
 * references through the clone map when the body is cloned.
 */
#include "economy/StuffHelper.hpp"

#include "engine/scene/Component.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::StuffHelper, "Game.StuffHelper", engine::Behaviour) {}

void StuffHelper::remapReferences(const engine::CloneMap& map) {
    // The list holds the members' addresses, so the loop rewrites the fields themselves. A new
    // attachment point must be added both here and in GetPlaceholder.
    for (engine::Ref<engine::Transform>* point :
         {&HatPlaceholder, &GlassPlaceholder, &MaskPlaceholder, &LeftBraceletPlaceholder, &RightBraceletPlaceholder,
          &LeftHucklePlaceholder, &RightHucklePlaceholder, &LeftPalmPlaceholder, &RightPalmPlaceholder,
          &LeftToePlaceholder, &RightToePlaceholder})
        *point = map.map(*point);
}

engine::Transform* StuffHelper::GetPlaceholder(SkinSlot slot) const {
    switch (slot) {
        case SkinSlot::Hat: return HatPlaceholder.get();
        case SkinSlot::Glass: return GlassPlaceholder.get();
        case SkinSlot::Mask: return MaskPlaceholder.get();
        case SkinSlot::LeftBracelet: return LeftBraceletPlaceholder.get();
        case SkinSlot::RightBracelet: return RightBraceletPlaceholder.get();
        case SkinSlot::LeftHuckle: return LeftHucklePlaceholder.get();
        case SkinSlot::RightHuckle: return RightHucklePlaceholder.get();
        case SkinSlot::LeftPalm: return LeftPalmPlaceholder.get();
        case SkinSlot::RightPalm: return RightPalmPlaceholder.get();
        case SkinSlot::LeftToe: return LeftToePlaceholder.get();
        case SkinSlot::RightToe: return RightToePlaceholder.get();
        // Slots without an attachment point of their own end here, so callers must be ready for
        // null, just as for a point left empty on this body.
        default: return nullptr;
    }
}

}  // namespace Game
