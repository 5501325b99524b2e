/*
 * Drives a quest from start to completion. Init binds the tasks and starts the first one; each
 * MoveToTask call then finishes the current task and starts the next, and a null task completes
 * the quest. The countdown, the in-game log and the hub are optional partners: where one is absent
 * its step is skipped and the quest still advances.
 */
#include "quests/quest/Qwest.hpp"

#include "engine/core/Log.hpp"
#include "engine/math/Integers.hpp"
#include "quests/GameEventManager.hpp"
#include "quests/dialogs/DialogManager.hpp"
#include "quests/quest/QuestForBuyItem.hpp"
#include "quests/quest/QwestTimerManager.hpp"
#include "quests/tasks/BaseTask.hpp"
#include "ui/log/InGameLogManager.hpp"

namespace Game::GlobalComponent::Qwest {
namespace {

void logLine(MessageType type, const std::string& text) {
    if (InGameLogManager::InstanceExist()) InGameLogManager::Instance().RegisterNewMessage(type, text);
}

}  // namespace

Qwest::Qwest(std::vector<std::shared_ptr<BaseTask>> tasks) : TasksList(std::move(tasks)) {
    if (!TasksList.empty()) currentTask = TasksList.front();
}

// The base part is default constructed and only these fields are assigned, so currentTask stays
// null and the buy offer keeps its defaults.
QuestForBuyItem::QuestForBuyItem(const Qwest& source) {
    QwestTitle = source.QwestTitle;
    Rewards = source.Rewards;
    ShowQwestCompletePanel = source.ShowQwestCompletePanel;
    TimerValue = source.TimerValue;
    RepeatableQuest = source.RepeatableQuest;
    StartDialog = source.StartDialog;
    EndDialog = source.EndDialog;
    MMMarkId = source.MMMarkId;
    StartPosition = source.StartPosition;
    AdditionalStartPointRadius = source.AdditionalStartPointRadius;
}

void Qwest::Init() {
    StartSelectedDialog(StartDialog);
    // Needs a quest already owned by a shared_ptr; shared_from_this throws std::bad_weak_ptr
    // otherwise.
    const std::shared_ptr<Qwest> self = shared_from_this();
    // Every task is bound before the first one starts below.
    for (const std::shared_ptr<BaseTask>& task : TasksList)
        if (task) task->Init(self);
    if (IsTimeQwest()) {
        if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) timer->StartCountdown(TimerValue, self);
        else engine::log::error("Qwest Timer Manager not found!");
    }
    logLine(MessageType::QuestStart, QwestTitle);
    // Goes back to the first task, so a repeated start does not resume where the last run stopped.
    currentTask = TasksList.empty() ? nullptr : TasksList.front();
    if (currentTask) currentTask->TaskStart();
}

void Qwest::MoveToTask(const std::shared_ptr<BaseTask>& task) {
    const std::shared_ptr<Qwest> self = shared_from_this();  // a handler may drop the last other owner
    if (currentTask) currentTask->Finished();
    GameEventManager* hub = GameEventManager::Instance();
    if (task) {
        currentTask = task;
        if (IsTimeQwest() && task->AdditionalTimer > 0.0f) {
            if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull())
                timer->currentTimerValue += task->AdditionalTimer;
            logLine(MessageType::AddQuestTime, std::to_string(engine::toInt(task->AdditionalTimer)));
        }
        task->TaskStart();
        // currentTask has changed by now, so GetQwestTarget answers for the new task.
        if (hub) hub->RefreshQwestArrow();
        return;
    }
    StartSelectedDialog(EndDialog);
    logLine(MessageType::QuestFinished, QwestTitle);
    if (IsTimeQwest())
        if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) timer->EndCountdown();
    // The reward is paid before the hub hears of the completion.
    Rewards.GiveReward();
    if (hub) hub->QwestResolved(self);
}

engine::Ref<engine::Transform> Qwest::GetQwestTarget() const {
    return currentTask ? currentTask->TaskTarget() : engine::Ref<engine::Transform>();
}

std::string Qwest::GetQwestStatus() const {
    return QwestTitle + ": " + (currentTask ? currentTask->TaskStatus() : std::string());
}

void Qwest::StartSelectedDialog(const std::string& dialog) const {
    // The length counts bytes: a text of 2 is skipped, one of 3 is started.
    if (dialog.size() > static_cast<std::size_t>(MinCharDialogLength)) DialogManager::StartDialogIfPresent(dialog);
}

}  // namespace Game::GlobalComponent::Qwest
