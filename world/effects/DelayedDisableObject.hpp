#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Switches its own object off Delay seconds (scaled) after each enabling, so
// a pooled effect hides itself after it was shown.
class DelayedDisableObject : public engine::Behaviour {
    ENGINE_TYPE(DelayedDisableObject)

public:
    float Delay = 0.0f;
    float delayTimer = 0.0f;

    void onEnable() override { delayTimer = Delay; }
    void onUpdate() override;
};

}  // namespace Game
