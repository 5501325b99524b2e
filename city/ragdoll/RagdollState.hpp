#pragma once

namespace Game {

// Where a ragdoll that may get up stands: driven by its animator, lying as
// physics, or blending from the lying pose into the get-up animation.
enum class RagdollState { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };

}  // namespace Game
