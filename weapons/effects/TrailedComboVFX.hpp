#pragma once
#include <vector>

#include "weapons/effects/BaseComboVFX.hpp"

namespace engine {
class TrailRenderer;
}

namespace Game {

// A combo effect with trails: the trails' objects are switched on while it
// shows and off when it hides.
class TrailedComboVFX : public BaseComboVFX {
    ENGINE_TYPE(TrailedComboVFX)

    bool DebugLog_TrailedComboVFX = false;
    std::vector<engine::Ref<engine::TrailRenderer>> Trails;

    TrailedComboVFX() = default;
    TrailedComboVFX(const TrailedComboVFX&) = default;

    // The combo effect's show, then every trail's object on.
    void ActivateFX() override;
    // The particle effects stop, then every trail's object off.
    void DeactivateFX() override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    void SetTrailsActive(bool active);
};

}  // namespace Game
