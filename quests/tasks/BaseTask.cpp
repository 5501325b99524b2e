/*
 * Gives quest tasks their default behaviour: a dialog at the start and after success, a target
 * that is cleared when the task ends or is abandoned, and event handlers that ignore what they
 * hear. A derived task overrides the events it cares about. Init has to bind the quest before
 * anything uses CurrentQwest.
 */
#include "quests/tasks/BaseTask.hpp"

#include "quests/GameEventManager.hpp"
#include "quests/dialogs/DialogManager.hpp"
#include "quests/quest/Qwest.hpp"

namespace Game::GlobalComponent::Qwest {

void BaseTask::TaskStart() {
    // No hub counts as no massacre, so the dialog still starts.
    const GameEventManager* hub = GameEventManager::Instance();
    if (!hub || !hub->MassacreTaskActive) StartDialog(DialogData);
}

void BaseTask::Init(const std::shared_ptr<Qwest>& qwest) { CurrentQwest = qwest; }

void BaseTask::Cancel() { Target = engine::Ref<engine::Transform>(); }

// Goes through the virtual overload, so a task that overrides Finished(bool) is reached from here
// too.
void BaseTask::Finished() { Finished(true); }

void BaseTask::Finished(bool onSucces) {
    if (onSucces) StartDialog(EndDialogData);
    Target = engine::Ref<engine::Transform>();
}

void BaseTask::PlayerDeadEvent(DethType) {}
void BaseTask::NpcKilledEvent(engine::Vec3, Faction, HitEntity*, HitEntity*) {}
void BaseTask::PickedQwestItemEvent(engine::Vec3, QwestPickupType, BaseTask*) {}
void BaseTask::PointReachedEvent(engine::Vec3, BaseTask*) {}
void BaseTask::PointReachedByVehicleEvent(engine::Vec3, BaseTask*, DrivableVehicle*) {}
void BaseTask::GetIntoVehicleEvent(DrivableVehicle*) {}
void BaseTask::GetOutVehicleEvent(DrivableVehicle*) {}
void BaseTask::PickUpCollectionEvent(const std::string&) {}
void BaseTask::GetLevelEvent(int) {}
void BaseTask::GetShopEvent() {}
void BaseTask::VehicleDrawingEvent(DrivableVehicle*) {}
void BaseTask::ToFarFromQuestTargetEvent() {}
void BaseTask::QuestTimerEvent() {}
void BaseTask::QuestAreaPlayerPresenceEvent(bool) {}
void BaseTask::BuyItemEvent(GameItem*) {}

std::string BaseTask::TaskStatus() { return TaskText; }

engine::Ref<engine::Transform> BaseTask::TaskTarget() { return Target; }

void BaseTask::StartDialog(const std::string& dialog) {
    // The comparison is strict, so a text of exactly the minimum length starts nothing.
    if (dialog.size() > static_cast<std::size_t>(Qwest::MinCharDialogLength))
        DialogManager::StartDialogIfPresent(dialog);
}

}  // namespace Game::GlobalComponent::Qwest
