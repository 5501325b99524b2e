#pragma once
#include <string>

#include "engine/math/Vec3.hpp"
#include "player/damage/Faction.hpp"
#include "quests/DethType.hpp"
#include "world/pickups/QwestPickupType.hpp"

namespace Game {

class DrivableVehicle;
class GameItem;
class HitEntity;
namespace GlobalComponent::Qwest {
class BaseTask;
}

// The game event interface: what happens to the player is reported here and
// reaches the current task of every active quest, every active achievement,
// or both. Pointer arguments are valid for the call only and may be null.
class IEvent {
public:
    using BaseTask = GlobalComponent::Qwest::BaseTask;
    using QwestPickupType = GlobalComponent::Qwest::QwestPickupType;

    virtual ~IEvent() = default;
    // The player's death sequence ended; `type` is how the player died.
    virtual void PlayerDeadEvent(DethType type) = 0;
    // A damageable entity died at `position`; `killer` is its last hit's
    // owner (null for anonymous damage). Raised once per death.
    virtual void NpcKilledEvent(engine::Vec3 position, Faction npcFaction, HitEntity* victim, HitEntity* killer) = 0;
    // A quest item was taken.
    virtual void PickedQwestItemEvent(engine::Vec3 position, QwestPickupType pickupType, BaseTask* relatedTask) = 0;
    // The player reached a quest point on foot.
    virtual void PointReachedEvent(engine::Vec3 position, BaseTask* task) = 0;
    // The player drove into a quest point.
    virtual void PointReachedByVehicleEvent(engine::Vec3 position, BaseTask* task, DrivableVehicle* vehicle) = 0;
    virtual void GetIntoVehicleEvent(DrivableVehicle* vehicle) = 0;
    virtual void GetOutVehicleEvent(DrivableVehicle* vehicle) = 0;
    // A collection was completed; the name of its kind.
    virtual void PickUpCollectionEvent(const std::string& collectionName) = 0;
    // The player reached `level` (raised once per level-up).
    virtual void GetLevelEvent(int level) = 0;
    // A purchase was paid.
    virtual void GetShopEvent() = 0;
    // Each physics step while a driven vehicle is deep in water.
    virtual void VehicleDrawingEvent(DrivableVehicle* vehicle) = 0;
    // Right after GetShopEvent: what was bought.
    virtual void BuyItemEvent(GameItem* item) = 0;
    // The player left the area a quest keeps them in, or its target went away.
    virtual void ToFarFromQuestTargetEvent() = 0;
    // A quest's timer ran its course.
    virtual void QuestTimerEvent() = 0;
    // The player entered (true) or left (false) a quest area.
    virtual void QuestAreaPlayerPresenceEvent(bool value) = 0;
};

}  // namespace Game
