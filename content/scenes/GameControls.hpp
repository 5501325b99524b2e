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
// on them. Over the controls, "HUD" holds the crosshair ("Crosshair", drawn
// at its rest "CrosshairStart" in the screen's centre), the ammunition
// counter ("AmmoText") and the icon of the weapon in hand ("WeaponImage").

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

engine::GameObject& buildGameControls(engine::Scene& scene);

// Hands the controls to the default hero's body before it wakes: the sprint,
// rope and flight buttons to its locomotion driver (the flight button is its
// one flight input, swapped off and back as flight starts and stops), the
// kick button to its kick, the ammunition counter and weapon icon to its
// weapon holder. A body switched in later takes them over from it.
void connectHeroControls(engine::GameObject& controls, engine::GameObject& hero);

}  // namespace content
