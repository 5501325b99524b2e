#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace content {

// A test scene's reader of its own state: every frame, after the scene's
// components ran, it writes each named figure into the scene's
// measurements, which the game prints after a --scene run.
class SceneProbe : public engine::Behaviour {
    ENGINE_TYPE(SceneProbe)

    using Figure = std::function<std::string()>;

    // Adds a figure, read every frame.
    void Add(std::string name, Figure figure) { figures_.emplace_back(std::move(name), std::move(figure)); }

    // Runs `step` when the probe starts, once the scene is loaded and live
    // (set-up that needs the scene's objects active).
    void AtStart(std::function<void()> step) { starts_.push_back(std::move(step)); }

    void onStart() override;
    void onPostUpdate() override;

private:
    std::vector<std::function<void()>> starts_;
    std::vector<std::pair<std::string, Figure>> figures_;
};

}  // namespace content
