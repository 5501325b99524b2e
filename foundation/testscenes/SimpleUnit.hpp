#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game {

class UpdateContainer;

// A transform and a velocity, the record form of a unit.
struct SimpleStruct {
    engine::Transform* tr = nullptr;
    engine::Vec3 velocity;
    SimpleStruct(engine::Transform* tr, engine::Vec3 velocity) : tr(tr), velocity(velocity) {}
};

// A unit of the central-update benchmark: it has no per-frame callback of its
// own; the update manager moves it by its velocity while UpdateMe is set.
class SimpleUnit : public engine::Behaviour {
    ENGINE_TYPE(SimpleUnit)

    engine::Ref<engine::Transform> m_Transfrom;
    engine::Vec3 velocity;
    bool UpdateMe = true;
    engine::Ref<UpdateContainer> m_Container;

    // Moves the unit by velocity x multiplier x dt.
    void DoUpdate(float dt, float multiplier);
    void NewParam() {}

    void onWake() override;
    void onEnable() override { UpdateMe = true; }
    void onDisable() override { UpdateMe = false; }
    void onDestroy() override;
};

}  // namespace Game
