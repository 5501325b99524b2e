/*
 * Owns the input records and runs the preset that fills them. Waking builds the records, collects
 * the presets on the same object, selects one and enables the records; GameUpdate then clears old
 * flags and lets the current preset write, and readers fetch values through GetInput. InputPreset
 * is the wanted type and currInput the preset in use; GameUpdate tries to bring them together when
 * they differ.
 */
#include "camera/input/InputManager.hpp"

#include <string>

#include "camera/controls/MobileControls.hpp"
#include "camera/framework/CameraInstance.hpp"
#include "camera/input/InputWrapper.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/AppInfo.hpp"

ENGINE_REGISTER_TYPE(Game::Character::Input::InputManager, "Game.Character.Input.InputManager", engine::Behaviour) {
    t.method("GameUpdate", &Game::Character::Input::InputManager::GameUpdate);
}

namespace Game::Character::Input {

engine::Ref<InputManager> InputManager::instance;

InputManager& InputManager::Instance() {
    if (InputManager* known = instance.get()) return *known;
    InputManager& made = CameraInstance::CreateInstance<InputManager>("CameraInput");
    instance = engine::Ref<InputManager>(made);
    return made;
}

void InputManager::remapReferences(const engine::CloneMap& map) {
    // A cloned hub must point at the clone's presets; unmapped references would still lead to the
    // original's.
    for (engine::Ref<GameInput>& preset : GameInputs) preset = map.map(preset);
    currInput = map.map(currInput);
}

void InputManager::onWake() {
    instance = engine::Ref<InputManager>(this);
    for (int i = 0; i < kInputCount; ++i)
        inputs[static_cast<std::size_t>(i)] = Input{false, static_cast<InputType>(i), {}, false};
    GameInputs.clear();
    for (GameInput* preset : gameObject().getAll<GameInput>()) GameInputs.emplace_back(preset);
    // The search needs GameInputs filled. If no preset matches, currInput is left as it was and
    // GameUpdate tries again.
    SetInputPreset(InputPreset);
    EnableInputGroup(InputGroup::All, true);
}

void InputManager::onStart() {
    engine::Engine& engine = engine::Engine::current();
    // In the editor MobileInput keeps its set value and no MobileControls are created here.
    if (engine.app().isEditor()) return;
    MobileInput = true;
    MobileControls& controls = CameraInstance::CreateInstance<MobileControls>("MobileControls");
    controls.gameObject().setActive(true);
    controls.setEnabled(true);
}

const Input& InputManager::GetInput(InputType type) const {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kInputCount)
        throw engine::Error("InputManager.GetInput: input type " + std::to_string(index) + " is outside [0, " +
                            std::to_string(kInputCount) + ")");
    return inputs[static_cast<std::size_t>(index)];
}

bool InputManager::SetInputPreset(Game::Character::Input::InputPreset preset) {
    for (const engine::Ref<GameInput>& candidate : GameInputs) {
        GameInput* input = candidate.get();
        if (input && input->PresetType() == preset) {
            currInput = candidate;
            InputPreset = preset;
            return true;
        }
    }
    return false;
}

void InputManager::EnableInputGroup(InputGroup group, bool enable) {
    // The starting range is empty, so None and unlisted groups change no record.
    int first = 0, last = -1;  // inclusive range of records
    switch (group) {
        case InputGroup::CameraMove: first = 0, last = 5; break;
        case InputGroup::Character: first = 6, last = 17; break;
        case InputGroup::All: first = 0, last = kInputCount - 1; break;
        case InputGroup::None: break;
    }
    // Disabling leaves Valid alone, so a value already written stays readable until the records
    // are next reset.
    for (int i = first; i <= last; ++i) inputs[static_cast<std::size_t>(i)].Enabled = enable;
}

void InputManager::ResetInputArray() {
    for (Input& record : inputs) record.Valid = false;
}

void InputManager::GameUpdate() {
    InputWrapper::Mobile = MobileInput;
    IsValid = true;
    GameInput* current = currInput.get();
    // Flags are cleared before the preset writes, or this frame's values would be wiped. When a
    // switch follows, the outgoing preset decides.
    if (current && current->ResetInputArray()) ResetInputArray();
    // Catches a direct change of InputPreset. If no preset has the new type, the old one keeps
    // running and the search repeats each step.
    if (!current || current->PresetType() != InputPreset) {
        SetInputPreset(InputPreset);
        current = currInput.get();
    }
    if (!current) {
        if (!warnedNoPreset)
            engine::log::warning("InputManager " + std::string(gameObject().name()) +
                                     " has no input preset beside it; its inputs stay invalid",
                                 this);
        warnedNoPreset = true;
        return;
    }
    current->UpdateInput(inputs);
}

}  // namespace Game::Character::Input
