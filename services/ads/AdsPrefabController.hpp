#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Sits on the root of the ads object (the facade, the back-ends, the app-open
// ad controller, the remote configuration, the native ad managers) and keeps
// exactly one such object for the whole run: the first survives scene loads,
// every later copy is removed as it wakes.
class AdsPrefabController final : public engine::Behaviour {
public:
    ENGINE_TYPE(AdsPrefabController)

    // An ads object was kept in this run.
    static bool created;

    AdsPrefabController() = default;
    AdsPrefabController(const AdsPrefabController&) = default;

    void onWake() override;
};

}  // namespace Game
