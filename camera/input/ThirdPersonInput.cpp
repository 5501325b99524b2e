/*
 * Polls named axes and buttons through Controls and stores the readings in the caller's input
 * array, with look input chosen between two sources and movement passed through a filter that
 * keeps its samples between calls.
 */
#include "camera/input/ThirdPersonInput.hpp"

#include "camera/framework/CursorLocking.hpp"
#include "camera/input/Controls.hpp"
#include "engine/math/Mathf.hpp"

ENGINE_REGISTER_TYPE(Game::Character::Input::ThirdPersonInput, "Game.Character.Input.ThirdPersonInput",
                     Game::Character::Input::GameInput) {}

namespace Game::Character::Input {

void ThirdPersonInput::UpdateInput(InputArray& inputs) {
    engine::Vec2 rotate{Controls::GetAxis(HorizontalRName), Controls::GetAxis(VerticalRName)};
    // The mouse is a fallback: a non-zero stick reading wins, and with a free cursor the near-zero
    // stick value is stored as it is, so pointer movement is not taken as look input.
    if (rotate.sqrMagnitude() < engine::kSmallestFloat && CursorLocking::IsLocked())
        rotate = {Controls::GetAxis(MouseXName), Controls::GetAxis(MouseYName)};
    SetInput(inputs, InputType::Rotate, rotate);
    SetInput(inputs, InputType::Reset, Controls::GetButton(ResetName));

    // The new sample goes in before the value is read back, so the stored Move already takes this
    // call's stick position into account.
    padFilter.AddSample({Controls::GetAxis(HorizontalName), Controls::GetAxis(VerticalName)});
    SetInput(inputs, InputType::Move, padFilter.GetValue());

    SetInput(inputs, InputType::Aim, Controls::GetButton(AimName));
    SetInput(inputs, InputType::Fire, Controls::GetButton(FireName));
    SetInput(inputs, InputType::Crouch, Controls::GetButton(CrouchName));
    SetInput(inputs, InputType::Walk, Controls::GetButton(WalkName));
    SetInput(inputs, InputType::Jump, Controls::GetButton(JumpName));
    SetInput(inputs, InputType::Sprint, Controls::GetButton(SprintName));
    SetInput(inputs, InputType::MeleeArm, Controls::GetButton(JabName));
    SetInput(inputs, InputType::MeleeFoot, Controls::GetButton(CrossName));
    SetInput(inputs, InputType::ShootRope, Controls::GetButton(ShootRopeName));
    SetInput(inputs, InputType::Fly, Controls::GetButton(FlyName));
    SetInput(inputs, InputType::Action, Controls::GetButton(ActionName));
}

}  // namespace Game::Character::Input
