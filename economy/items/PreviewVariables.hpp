#pragma once
#include "economy/items/PrevewAnimationController.hpp"
#include "economy/items/PreviewPositions.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// How the shop's preview room shows one item.
struct PreviewVariables {
    // Shown instead of the item's own model when set.
    engine::Ref<engine::GameObject> PreviewModel;
    PreviewCameraPositions CameraPosition = PreviewCameraPositions::Weaponry;
    // Metres added to the camera's distance.
    float AdditionalCameraDistance = 0.0f;
    PreviewDummyPositions DummyPosition = PreviewDummyPositions::Weaponry;
    PreviewItemPositions ItemPosition = PreviewItemPositions::None;
    engine::Vec3 PositionOffset{};
    PrevewAnimationController::PreviewAnimType PreviewAnimation = PrevewAnimationController::PreviewAnimType::Idle;
};

}  // namespace Game
