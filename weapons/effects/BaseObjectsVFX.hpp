#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "weapons/effects/BaseFX.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// A timed effect made of whole objects: they are switched on when it starts
// and off when it stops.
class BaseObjectsVFX : public BaseFX {
    ENGINE_TYPE(BaseObjectsVFX)

    bool DebugLog_BaseObjectsVFX = false;
    std::vector<engine::Ref<engine::GameObject>> SceneObjects;

    BaseObjectsVFX() = default;
    BaseObjectsVFX(const BaseObjectsVFX&) = default;

    // ActivateFX, then the timer start.
    void StartEffect() override;
    // DeactivateFX, then the timer stop.
    void StopEffect() override;
    // Every object of SceneObjects on.
    void ActivateFX() override;
    // Every object of SceneObjects off.
    void DeactivateFX() override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    void SetObjectsActive(bool active);
};

}  // namespace Game
