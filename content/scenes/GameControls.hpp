#pragma once
#include <string_view>

// The game scene's on-screen controls: the interface root "UI" with its screen
// canvas "Canvas" and, under "Canvas/Game", the control panels "Controls" and
// the heads-up display "HUD" over them.
//
// "Controls" carries the menu panel switcher and the controls panel manager,
// which show one control panel at a time. Its one panel is the character panel
// "Character", a sub-panel set that shows "OnGroundControls" (sub-panel 0)
// while the hero is on foot and "FlyControls" (sub-panel 1) in super flight;
// the hero's movement state switches between them.
//
// Each sub-panel has its own look pad over the right half of the screen
// ("LookPad": the "Horizontal_R" and "Vertical_R" axes) and move stick at the
// lower left ("MoveStick": "Horizontal" and "Vertical"), switched on and off
// with it, and buttons at the lower right that hold their virtual button
// while a finger is on them. On foot: "JumpButton" (Jump), "SprintButton"
// (Sprint), "FlyButton" (Fly), "RopeButton" (ShootRope), "KickButton"
// (SuperKick), "FireButton" (Fire) and "AimButton" (Aim). In flight:
// "FlyButton" (Fly, to land), "SprintButton", "FireButton" and "AimButton".
// A button of the same name sits at the same place on both sub-panels. The
// buttons are registered with the virtual input layer when the controls are
// built, so they can be pressed before any finger was on them.
//
// "HUD" holds the crosshair ("Crosshair", drawn at its rest "CrosshairStart"
// in the screen's centre), the ammunition counter ("AmmoText") and the icon of
// the weapon in hand ("WeaponImage").

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// Paths under the interface root.
inline constexpr std::string_view kGameControlsPath = "Canvas/Game/Controls";
inline constexpr std::string_view kCharacterPanelPath = "Canvas/Game/Controls/Character";
inline constexpr std::string_view kGroundControlsPath = "Canvas/Game/Controls/Character/OnGroundControls";
inline constexpr std::string_view kFlyControlsPath = "Canvas/Game/Controls/Character/FlyControls";
inline constexpr std::string_view kHudPath = "Canvas/Game/HUD";

// Builds the interface root "UI" described above and returns it.
engine::GameObject& buildGameControls(engine::Scene& scene);

// Hands the controls to the default hero's body before it wakes: the on-foot
// sprint and rope buttons to its locomotion driver, and both fly buttons as
// its flight inputs (swapped off and back as flight starts and stops), the
// kick button to its kick, the ammunition counter and weapon icon to its
// weapon holder. A body switched in later takes them over from it. `ui` is
// the interface root.
void connectHeroControls(engine::GameObject& ui, engine::GameObject& hero);

}  // namespace content
