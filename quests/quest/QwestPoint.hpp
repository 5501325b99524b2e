#pragma once
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game::GlobalComponent::Qwest {

class BaseTask;

// A point a quest task sends the player to on foot: a pooled trigger object
// that the task places (sized by scaling its object). The player's sensor
// entering it reports PointReachedEvent with the point's position and task on
// the game event bus, whether or not a task reacts; then the point forgets its
// task and goes back to its pool.
class QwestPoint : public engine::Behaviour, public engine::ContactListener {
public:
    BaseTask* Task = nullptr;

    void onTriggerBegin(engine::Collider& other) override;
};

}  // namespace Game::GlobalComponent::Qwest
