/*
 * Sets up the state shared by the input presets and guards how they write records.
 */
#include "camera/input/GameInput.hpp"

#include "camera/input/InputManager.hpp"

ENGINE_REGISTER_TYPE(Game::Character::Input::GameInput, "Game.Character.Input.GameInput", engine::Behaviour) {}

namespace Game::Character::Input {

void GameInput::onWake() {
    mouseFilter = InputFilter(10, 0.5f);
    padFilter = InputFilter(10, 0.6f);
    // Copied here, so a later change of the shared window does not reach this preset until it
    // wakes again.
    doubleClickTimeout = InputManager::DoubleClickTimeout;
    resetInputArray = true;
}

void GameInput::SetInput(InputArray& inputs, InputType type, InputValue value) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kInputCount) return;
    Input& record = inputs[static_cast<std::size_t>(index)];
    // A disabled record keeps its old value and Valid flag.
    if (!record.Enabled) return;
    record.Value = std::move(value);
    record.Valid = true;
}

}  // namespace Game::Character::Input
