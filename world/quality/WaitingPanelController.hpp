#pragma once
#include <functional>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// The full-screen panel that covers a switch of the engine's quality preset.
class WaitingPanelController : public engine::Behaviour {
    ENGINE_TYPE(WaitingPanelController)

public:
    engine::Ref<engine::GameObject> PanelWaiting;

    WaitingPanelController() = default;
    WaitingPanelController(const WaitingPanelController&) = default;
    void remapReferences(const engine::CloneMap& map) override { PanelWaiting = map.map(PanelWaiting); }

    // The panel registered when it woke, else the first found in the scene;
    // nullptr when the scene has none.
    static WaitingPanelController* Instance() { return instance.getOrFind(); }

    // Stops a sequence still running, then: shows the panel, waits 2 s of
    // real time, runs the callback, waits 1 s of real time, hides the panel.
    void StartWaiting(std::function<void()> callback);

    void onWake() override { instance.set(*this); }

private:
    engine::Routine Waiting(std::function<void()> callback);
    static inline SceneInstance<WaitingPanelController> instance{"WaitingPanelController"};
};

}  // namespace Game
