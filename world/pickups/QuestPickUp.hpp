#pragma once
#include "world/pickups/PickUp.hpp"
#include "world/pickups/QwestPickupType.hpp"

namespace Game {

namespace GlobalComponent::Qwest {
class BaseTask;
}

// A quest item lying in the city: a pooled pickup that a collecting task
// scatters where a target was killed. Taking it writes its kind to the log and
// tells the quest hub which item of which task was picked up where.
class QuestPickUp : public PickUp {
public:
    // Items are placed this far above the point where they were dropped.
    static constexpr float QuestItemSpawnY = 1.0f;

    GlobalComponent::Qwest::QwestPickupType type = GlobalComponent::Qwest::QwestPickupType::Phone;
    GlobalComponent::Qwest::BaseTask* RelatedTask = nullptr;

    QuestPickUp() = default;
    QuestPickUp(const QuestPickUp&) = default;

    // Clears RelatedTask (the item went back to its pool).
    void DeInit() override { RelatedTask = nullptr; }

protected:
    void TakePickUp() override;
};

}  // namespace Game
