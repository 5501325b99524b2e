#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Ref.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Transform.hpp"
#include "player/damage/Faction.hpp"
#include "quests/DethType.hpp"
#include "world/pickups/QwestPickupType.hpp"

namespace Game {
class DrivableVehicle;
class GameItem;
class HitEntity;
}  // namespace Game

namespace Game::GlobalComponent::Qwest {

class Qwest;

// One step of a quest. A task hears the game events of its quest while it is
// the quest's current task (the handlers do nothing here), decides when it is
// done and moves its quest on with Qwest::MoveToTask: NextTask after success,
// PrevTask for a step back; a link that is none completes the quest.
//
// Tasks are made once, when the quest definitions are read, and reused every
// time their quest runs: Init binds a task to its quest at each start,
// TaskStart begins a run, Finished ends it and Cancel abandons it.
class BaseTask {
public:
    static constexpr std::string_view TypeFullName = "Game.GlobalComponent.Qwest.BaseTask";

    std::string TaskText;              // shown in the quest list
    std::weak_ptr<BaseTask> NextTask;  // after success; none completes the quest
    std::weak_ptr<BaseTask> PrevTask;  // after a failure; none completes the quest
    float AdditionalTimer = 0.0f;      // seconds added to a running countdown when the task starts
    std::string DialogData;            // dialog started when the task starts
    std::string EndDialogData;         // dialog started when it ends successfully
    // What the quest arrow, the mini-map mark and the GPS point at (run time).
    engine::Ref<engine::Transform> Target;
    // The quest the task belongs to (run time).
    std::weak_ptr<Qwest> CurrentQwest;

    BaseTask() = default;
    BaseTask(const BaseTask&) = default;
    BaseTask& operator=(const BaseTask&) = default;
    virtual ~BaseTask() = default;

    // Starts DialogData, unless a massacre task runs.
    virtual void TaskStart();
    virtual void Init(const std::shared_ptr<Qwest>& qwest);
    // Clears the target.
    virtual void Cancel();
    // Finished(true).
    virtual void Finished();
    // On success starts EndDialogData; clears the target.
    virtual void Finished(bool onSucces);

    virtual void PlayerDeadEvent(DethType type);
    virtual void NpcKilledEvent(engine::Vec3 position, Faction npcFaction, HitEntity* victim, HitEntity* killer);
    virtual void PickedQwestItemEvent(engine::Vec3 position, QwestPickupType pickupType, BaseTask* relatedTask);
    virtual void PointReachedEvent(engine::Vec3 position, BaseTask* task);
    virtual void PointReachedByVehicleEvent(engine::Vec3 position, BaseTask* task, DrivableVehicle* vehicle);
    virtual void GetIntoVehicleEvent(DrivableVehicle* vehicle);
    virtual void GetOutVehicleEvent(DrivableVehicle* vehicle);
    virtual void PickUpCollectionEvent(const std::string& collectionName);
    virtual void GetLevelEvent(int level);
    virtual void GetShopEvent();
    virtual void VehicleDrawingEvent(DrivableVehicle* vehicle);
    virtual void ToFarFromQuestTargetEvent();
    virtual void QuestTimerEvent();
    virtual void QuestAreaPlayerPresenceEvent(bool value);
    virtual void BuyItemEvent(GameItem* item);

    // TaskText.
    virtual std::string TaskStatus();
    // Target.
    virtual engine::Ref<engine::Transform> TaskTarget();

    // Starts the dialog when the text is longer than Qwest::MinCharDialogLength.
    void StartDialog(const std::string& dialog);

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(BaseTask, TaskText),   ENGINE_FIELD(BaseTask, NextTask),
                          ENGINE_FIELD(BaseTask, PrevTask),   ENGINE_FIELD(BaseTask, AdditionalTimer),
                          ENGINE_FIELD(BaseTask, DialogData), ENGINE_FIELD(BaseTask, EndDialogData)};
    }
};

}  // namespace Game::GlobalComponent::Qwest
