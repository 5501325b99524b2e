#pragma once
#include <string_view>

#include "camera/input/GameInput.hpp"

namespace Game::Character::Input {

// The game's input preset: reads the on-screen controls through Controls
// every frame, in this order: Rotate (the right-hand look axes, or the mouse
// axes while the cursor is locked and there is no look input), Reset, Move
// (the move stick through padFilter), Aim, Fire, Crouch, Walk, Jump, Sprint,
// MeleeArm ("Jab"), MeleeFoot ("Cross"), ShootRope, Fly, Action. Pan, Zoom,
// Die and WaypointPos are never written.
class ThirdPersonInput : public GameInput {
    ENGINE_TYPE(ThirdPersonInput)
    static constexpr std::string_view HorizontalRName = "Horizontal_R";
    static constexpr std::string_view VerticalRName = "Vertical_R";
    static constexpr std::string_view MouseXName = "Mouse X";
    static constexpr std::string_view MouseYName = "Mouse Y";
    static constexpr std::string_view ResetName = "Reset";
    static constexpr std::string_view HorizontalName = "Horizontal";
    static constexpr std::string_view VerticalName = "Vertical";
    static constexpr std::string_view AimName = "Aim";
    static constexpr std::string_view FireName = "Fire";
    static constexpr std::string_view CrouchName = "Crouch";
    static constexpr std::string_view WalkName = "Walk";
    static constexpr std::string_view JumpName = "Jump";
    static constexpr std::string_view SprintName = "Sprint";
    static constexpr std::string_view JabName = "Jab";
    static constexpr std::string_view CrossName = "Cross";
    static constexpr std::string_view ShootRopeName = "ShootRope";
    static constexpr std::string_view FlyName = "Fly";
    static constexpr std::string_view ActionName = "Action";

    Game::Character::Input::InputPreset PresetType() const override { return InputPreset::ThirdPerson; }
    void UpdateInput(InputArray& inputs) override;
};

}  // namespace Game::Character::Input
