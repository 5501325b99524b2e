/*
 * Keeps named figures for a scene and finds the component holding them in the current engine's
 * world.
 */
#include "foundation/testscenes/SceneMeasurements.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/World.hpp"

ENGINE_REGISTER_TYPE(Game::SceneMeasurements, "Game.SceneMeasurements", engine::Behaviour) {}

namespace Game {

void SceneMeasurements::Set(const std::string& name, std::string value) {
    // A linear search in a vector keeps the figures in order of first use; a repeated name keeps
    // its place.
    for (auto& [n, v] : figures)
        if (n == name) {
            v = std::move(value);
            return;
        }
    figures.emplace_back(name, std::move(value));
}

SceneMeasurements* SceneMeasurements::Find() {
    return engine::Engine::current().world().findFirst<SceneMeasurements>();
}

}  // namespace Game
