#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// An effect the player switches off by walking into its trigger.
class TouchEff : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(TouchEff)

public:
    void onTriggerBegin(engine::Collider& other) override;
};

}  // namespace Game
