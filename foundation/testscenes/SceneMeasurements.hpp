#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The figures a developer test scene measures, by name, for whoever runs the
// scene (the game executable prints them after a run with --scene). The
// scene's components write their figures here as they go.
class SceneMeasurements : public engine::Behaviour {
    ENGINE_TYPE(SceneMeasurements)

    // Sets the figure of that name (added at the end the first time).
    void Set(const std::string& name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& Figures() const { return figures; }

    // The scene's measurements; nullptr outside a test scene.
    static SceneMeasurements* Find();

private:
    std::vector<std::pair<std::string, std::string>> figures;
};

}  // namespace Game
