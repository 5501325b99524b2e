#pragma once
#include <optional>
#include <variant>
#include <vector>

#include "camera/input/GameInput.hpp"
#include "camera/input/Input.hpp"
#include "camera/input/InputType.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game::Character::Input {

// The input hub: one typed record per InputType, refreshed once per frame by
// the active preset (a GameInput on the hub's own object). The camera
// manager steps it (GameUpdate) at the start of its frame update, so every
// reader in that frame sees the same values; the player's physics steps,
// which run before the frame update, read the values of the previous frame.
class InputManager : public engine::Behaviour {
    ENGINE_TYPE(InputManager)

    // The presets' shared double-click window, seconds.
    static inline float DoubleClickTimeout = 0.25f;

    bool FilterInput = true;
    Game::Character::Input::InputPreset InputPreset = Game::Character::Input::InputPreset::ThirdPerson;
    bool MobileInput = false;  // running on a device
    bool IsValid = false;      // set by the first step

    // The hub: the one that woke last while alive; otherwise the first hub
    // under the camera root, else a new one on a child "CameraInput" of the
    // camera root (a hub made that way has no preset and cannot step).
    static InputManager& Instance();

    // The record of `type`. A type outside [0, 19) raises engine::Error.
    const Input& GetInput(InputType type) const;
    // The record's value when it is valid and holds a T, else `defaultValue`.
    template <class T>
    T GetInput(InputType type, T defaultValue) const {
        const Input& record = GetInput(type);
        if (!record.Valid) return defaultValue;
        if (const T* value = std::get_if<T>(&record.Value)) return *value;
        return defaultValue;
    }

    // Makes the first preset of GameInputs of that type current and stores
    // the type; false (nothing changes) when there is none.
    bool SetInputPreset(Game::Character::Input::InputPreset preset);
    // Sets Enabled of every record of the group.
    void EnableInputGroup(InputGroup group, bool enable);
    // Clears Valid of every record.
    void ResetInputArray();
    InputArray& GetInputArray() { return inputs; }
    const InputArray& GetInputArray() const { return inputs; }
    GameInput* GetInputPresetCurrent() const { return currInput.get(); }
    const std::vector<engine::Ref<GameInput>>& Presets() const { return GameInputs; }

    // One step, every frame: hands MobileInput to InputWrapper, sets IsValid,
    // clears the records when the current preset asks for it, switches
    // presets when InputPreset changed, then lets the current preset write.
    // Without a preset it warns once and the records stay as they are.
    void GameUpdate();

    void onWake() override;
    void onStart() override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    static engine::Ref<InputManager> instance;

    InputArray inputs{};
    std::vector<engine::Ref<GameInput>> GameInputs;
    engine::Ref<GameInput> currInput;
    bool warnedNoPreset = false;
};

}  // namespace Game::Character::Input
