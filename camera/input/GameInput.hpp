#pragma once
#include <array>

#include "camera/input/Input.hpp"
#include "camera/input/InputFilter.hpp"
#include "camera/input/InputType.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game::Character::Input {

// Every record of the hub, index = InputType.
using InputArray = std::array<Input, kInputCount>;

// Base of the input presets that live beside the input hub. The hub calls
// the current preset's UpdateInput once per frame, after clearing every
// record's Valid flag when the preset asks for it (ResetInputArray, set when
// it wakes).
class GameInput : public engine::Behaviour {
    ENGINE_TYPE(GameInput)

    InputFilter mouseFilter;
    InputFilter padFilter;
    float doubleClickTimeout = 0.0f;

    bool ResetInputArray() const { return resetInputArray; }

    // Which preset this is.
    virtual Game::Character::Input::InputPreset PresetType() const = 0;
    // Makes the two filters (mouse: 10 samples, coefficient 0.5; pad: 10
    // samples, 0.6) and asks the hub to clear the records before each step.
    void onWake() override;
    // Writes this frame's inputs.
    virtual void UpdateInput(InputArray& inputs) = 0;

    // Stores the value and marks the record valid when the record is Enabled; otherwise nothing.
    static void SetInput(InputArray& inputs, InputType type, InputValue value);

protected:
    GameInput() = default;
    GameInput(const GameInput&) = default;

    bool resetInputArray = false;
};

}  // namespace Game::Character::Input
