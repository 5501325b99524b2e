/*
 * Holds a virtual axis between onEnable and onDisable; AxisName is read only on enabling, so a
 * later change waits for the next enable.
 */
#include "ui/ControlButtonManager.hpp"

ENGINE_REGISTER_TYPE(Game::ControlButtonManager, "Game.ControlButtonManager", engine::Behaviour) {
    t.method("SetAxis", &Game::ControlButtonManager::SetAxis);
}

namespace Game {

void ControlButtonManager::onEnable() { axis.Register(AxisName); }

void ControlButtonManager::onDisable() { axis.Unregister(); }

void ControlButtonManager::SetAxis(float value) { axis.Update(value); }

}  // namespace Game
