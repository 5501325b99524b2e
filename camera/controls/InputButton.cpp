/*
 * Polls the virtual button every frame and forwards its down edge to the Button component as a
 * click.
 */
#include "camera/controls/InputButton.hpp"

#include "camera/input/Controls.hpp"
#include "engine/core/Log.hpp"

ENGINE_REGISTER_TYPE(Game::InputButton, "Game.InputButton", engine::Behaviour) {}

namespace Game {

void InputButton::onUpdate() {
    if (!Controls::GetButtonDown(InputButtonName)) return;
    // Looked up at the first press, then reused while the reference holds.
    if (!button) button = engine::Ref<engine::Button>(get<engine::Button>());
    if (!button) {
        engine::log::error("Can't find Button", this);
        setEnabled(false);
        return;
    }
    button->click();
}

}  // namespace Game
