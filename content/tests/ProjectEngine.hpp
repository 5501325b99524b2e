#pragma once
// A fresh engine with the project's own settings (layers, tags, input axes,
// time step) read from resources/, as the game starts with. Tests of the
// shipped scenes load their scene into it.
#include <memory>

#include "engine/core/ProjectSettings.hpp"
#include "engine/host/Engine.hpp"

namespace content::testing {

inline std::unique_ptr<engine::Engine> projectEngine() {
    engine::EngineOptions options;
    options.settings = engine::ProjectSettings::load("resources/ProjectSettings.json");
    return std::make_unique<engine::Engine>(std::move(options));
}

}  // namespace content::testing
