#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "minigames/frame/GambleState.hpp"

namespace Game {

class SlotMachineManager;

// The slot machine's stop button: shown (scale one) while a spin runs,
// hidden (scale zero) once its outcome is announced; a click stops the spin.
class StopSpinning : public engine::Behaviour {
    ENGINE_TYPE(StopSpinning)

    engine::Ref<SlotMachineManager> slotMachineManager;

    void OnClick();
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void OnStateChanged(GambleState state);
};

}  // namespace Game
