#pragma once
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class DrivableVehicle;

// Hands the new collisions of a separate collider body to its vehicle's
// collision handling.
class OnCollisionEnterRerouting : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(OnCollisionEnterRerouting)

    engine::Ref<DrivableVehicle> Reciever;

    OnCollisionEnterRerouting() = default;
    OnCollisionEnterRerouting(const OnCollisionEnterRerouting&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    void onContactBegin(const engine::Contact& collision) override;
};

}  // namespace Game
