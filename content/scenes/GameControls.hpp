#pragma once
// The game scene's on-screen controls for the hero on foot: a screen canvas
// "UI" with "Controls" holding the look pad over the right half of the screen
// ("LookPad": the "Horizontal_R" and "Vertical_R" axes), the move stick at
// the lower left ("MoveStick": "Horizontal" and "Vertical") and the buttons
// at the lower right, each holding its virtual button while a finger is on it:
// "JumpButton" (Jump), "SprintButton" (Sprint), "FlyButton" (Fly),
// "RopeButton" (ShootRope), "KickButton" (SuperKick), "FireButton" (Fire) and
// "AimButton" (Aim). The buttons are registered with the virtual input layer
// when the controls are built, so they can be pressed before any finger was
// on them.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

engine::GameObject& buildGameControls(engine::Scene& scene);

}  // namespace content
