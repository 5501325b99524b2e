#pragma once
#include <memory>

#include "engine/scene/Behaviour.hpp"

namespace Game::GlobalComponent::Qwest {

class Qwest;

// The start point of an available quest: a pooled trigger object that the
// game event hub places at the quest's start position.
//
// Built so far: the quest it starts, set by the hub and cleared when the point
// goes back to its pool. Starting the quest when the player's sensor enters
// the trigger comes with the player's sensors.
class QwestStart : public engine::Behaviour {
public:
    std::weak_ptr<GlobalComponent::Qwest::Qwest> Qwest;
};

}  // namespace Game::GlobalComponent::Qwest
