#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Button.hpp"

namespace Game {

// Clicks the interface button on its object whenever the virtual button
// InputButtonName goes down, as if the button had been tapped (so only while
// the button is interactable). Without a button on its object it logs
// "Can't find Button" and switches itself off.
class InputButton : public engine::Behaviour {
    ENGINE_TYPE(InputButton)

    std::string InputButtonName;

    void onUpdate() override;

private:
    engine::Ref<engine::Button> button;
};

}  // namespace Game
