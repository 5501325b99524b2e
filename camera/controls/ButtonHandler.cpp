/*
 * Turns press and release calls into virtual button state on the engine's input layer, remembering
 * in held_ the last name pressed so that disabling can let it go.
 */
#include "camera/controls/ButtonHandler.hpp"

#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"

ENGINE_REGISTER_TYPE(Game::ButtonHandler, "Game.ButtonHandler", engine::Behaviour) {
    // The casts pick the overloads without arguments, which act on Name.
    t.method("SetDownState", static_cast<void (Game::ButtonHandler::*)()>(&Game::ButtonHandler::SetDownState));
    t.method("SetUpState", static_cast<void (Game::ButtonHandler::*)()>(&Game::ButtonHandler::SetUpState));
}

namespace Game {

void ButtonHandler::SetDownState(std::string_view name) {
    if (name.empty()) return;
    engine::Input& input = engine::Engine::current().input();
    if (!input.buttonExists(name)) input.registerButton(name);
    input.pressButton(name);
    held_ = name;
}

void ButtonHandler::SetUpState(std::string_view name) {
    if (name.empty()) return;
    engine::Input& input = engine::Engine::current().input();
    if (input.buttonExists(name)) input.releaseButton(name);
    // Releasing another name keeps the memory: after pressing Aim then Fire, releasing Aim leaves
    // Fire in held_.
    if (held_ == name) held_.clear();
}

void ButtonHandler::onDisable() {
    // Passes a copy because SetUpState clears held_ while its argument is still in scope.
    if (!held_.empty()) SetUpState(std::string(held_));
}

}  // namespace Game
