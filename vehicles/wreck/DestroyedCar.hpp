#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Game {

// The wreck that replaces a destroyed vehicle: it throws its wheels off to
// both sides and, after its lifetime, puts them back in their rest poses and
// goes back to its pool, so the same wreck can be used again intact.
class DestroyedCar : public engine::Behaviour {
    ENGINE_TYPE(DestroyedCar)

    struct StartedTranform {
        engine::Ref<engine::GameObject> Object;
        engine::Vec3 LocalPosition;
        engine::Quat LocalRotation = engine::Quat::identity();
    };

    std::vector<engine::Ref<engine::Rigidbody>> LeftWheels;
    std::vector<engine::Ref<engine::Rigidbody>> RightWheels;
    // The force with which each wheel is pushed away.
    float WheelPushStrength = 10.0f;
    // The wheels' rest poses, recorded on the first use.
    std::vector<StartedTranform> startedTranforms;

    DestroyedCar() = default;
    DestroyedCar(const DestroyedCar&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Records the rest poses once, then unparents every wheel and pushes the
    // left ones to the wreck's left and the right ones to its right.
    void Init();
    // After `delay` seconds: the wheels back on the wreck in their rest
    // poses, and the wreck back to its pool.
    void DeInitWithDelay(float delay);

private:
    engine::Routine ReattachAfter(float delay);
};

}  // namespace Game
