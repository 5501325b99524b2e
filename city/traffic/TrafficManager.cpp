/*
 * Makes the waking component the one that Instance() and InstanceOrNull() return, and restarts the
 * transformer spawn clock from game time.
 */
#include "city/traffic/TrafficManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::TrafficManager, "Game.TrafficManager", engine::Behaviour) {}

void TrafficManager::onWake() { instance.set(*this); }

void TrafficManager::ResetTransformersSpawnTime() { lastTransformerSpawnTime = engine::Engine::current().time().now(); }

}  // namespace Game
