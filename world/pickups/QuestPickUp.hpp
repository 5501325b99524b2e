#pragma once
#include "engine/scene/Behaviour.hpp"
#include "world/pickups/QwestPickupType.hpp"

namespace Game {

namespace GlobalComponent::Qwest {
class BaseTask;
}

// A quest item lying in the city: a pooled pickup that a collecting task
// scatters where a target was killed.
//
// Here: its kind, the task it belongs to and its drop height; the task forgets
// it when it goes back to its pool. Taking it (the log line and the event to
// the quest hub) comes with the pickups it shares its base with.
class QuestPickUp : public engine::Behaviour {
public:
    // Items are placed this far above the point where they were dropped.
    static constexpr float QuestItemSpawnY = 1.0f;

    GlobalComponent::Qwest::QwestPickupType type = GlobalComponent::Qwest::QwestPickupType::Phone;
    GlobalComponent::Qwest::BaseTask* RelatedTask = nullptr;

    // Clears RelatedTask (the item went back to its pool).
    void DeInit() { RelatedTask = nullptr; }
};

}  // namespace Game
