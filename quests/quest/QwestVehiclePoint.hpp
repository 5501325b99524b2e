#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game::GlobalComponent::Qwest {

class BaseTask;

// A point a quest task sends the player to in a vehicle: a pooled trigger
// object with a sphere trigger that the task places and sizes.
//
// Here: its task and its radius. Reporting the vehicle's arrival comes with
// the vehicle's driving state (whether the player drives, and the marks on
// the hero's colliders).
class QwestVehiclePoint : public engine::Behaviour {
public:
    BaseTask* Task = nullptr;

    // Sets the radius of the object's sphere trigger, when it has one.
    void SetRadius(float radius);
};

}  // namespace Game::GlobalComponent::Qwest
