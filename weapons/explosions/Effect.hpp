#pragma once
#include "engine/scene/Behaviour.hpp"
#include "foundation/pools/IInitable.hpp"

namespace Game {

// The base of pooled effects: the pool calls Init when it hands one out and
// DeInit when it takes it back. Both do nothing here.
class Effect : public engine::Behaviour, public GlobalComponent::IInitable {
    ENGINE_TYPE(Effect)

    Effect() = default;
    Effect(const Effect&) = default;

    void Init() override {}
    void DeInit() override {}
};

}  // namespace Game
