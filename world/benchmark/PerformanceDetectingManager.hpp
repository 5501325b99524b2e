#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class MenuPanelManager;

// The menu's gate to the first-run benchmark: until "PerformanceDetected" is
// stored, each menu start goes on to the benchmark scene through the scene
// switch on the same object instead of opening the menu's first panel.
class PerformanceDetectingManager : public engine::Behaviour {
    ENGINE_TYPE(PerformanceDetectingManager)

public:
    engine::Ref<Game::MenuPanelManager> MenuPanelManager;
    engine::Ref<engine::GameObject> loadingResource;

    PerformanceDetectingManager() = default;
    PerformanceDetectingManager(const PerformanceDetectingManager&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Runs before the panel switcher's first frame, so that its first panel
    // is never opened on the way to the benchmark.
    void onStart() override;
};

}  // namespace Game
