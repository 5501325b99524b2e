#pragma once
#include <memory>

#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game::GlobalComponent::Qwest {

class Qwest;

// The start point of an available quest: a pooled trigger object that the
// game event hub places at the quest's start position. The player's sensor
// entering it starts the quest, unless a time quest runs, and the point goes
// back to its pool.
class QwestStart : public engine::Behaviour, public engine::ContactListener {
public:
    std::weak_ptr<GlobalComponent::Qwest::Qwest> Qwest;

    void onTriggerBegin(engine::Collider& other) override;
};

}  // namespace Game::GlobalComponent::Qwest
