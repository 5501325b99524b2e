#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Transform.hpp"
#include "quests/rewards/UniversalReward.hpp"
#include "ui/minimap/MarkForMiniMap.hpp"

namespace Game::GlobalComponent::Qwest {

class BaseTask;

// A quest: a chain of tasks with a title, a start point in the city, optional
// start and end dialogs, an optional countdown and a reward. Quests form a
// tree: a child quest is placed on the map once its parent was completed.
//
// Every quest of the game scene comes from the quest definitions text; its
// run state (the current task and the tasks' own counters) is rebuilt by Init
// at every start and never stored.
class Qwest : public std::enable_shared_from_this<Qwest> {
public:
    static constexpr std::string_view TypeFullName = "Game.GlobalComponent.Qwest.Qwest";
    // Dialog texts of this length or shorter are not started.
    static constexpr std::int32_t MinCharDialogLength = 2;

    std::string Name;        // identifier; the key of the stored completion dictionary
    std::string QwestTitle;  // shown in log lines, the quest list and the complete screen
    UniversalReward Rewards;
    bool ShowQwestCompletePanel = false;
    float TimerValue = 0.0f;  // > 0: a time quest with this countdown in seconds
    bool RepeatableQuest = false;
    std::int32_t MMMarkId = -1;                        // child index of the start mark in the hub's mark list; -1: none
    engine::Ref<Game::MarkForMiniMap> MarkForMiniMap;  // the cached start mark (run time)
    std::vector<std::shared_ptr<BaseTask>> TasksList;  // the first one starts the quest
    std::weak_ptr<Qwest> ParentQwest;
    std::vector<std::weak_ptr<Qwest>> QwestTree;  // placed when this quest is completed
    engine::Vec3 StartPosition;
    float AdditionalStartPointRadius = 0.0f;  // the start point is scaled by this + 1
    std::string StartDialog;
    std::string EndDialog;
    std::int32_t AnaltyicsIdentificator = 0;
    std::shared_ptr<BaseTask> currentTask;  // run time

    Qwest() = default;
    // A quest of these tasks, the first of them current.
    explicit Qwest(std::vector<std::shared_ptr<BaseTask>> tasks);
    Qwest(const Qwest&) = default;
    Qwest& operator=(const Qwest&) = default;
    virtual ~Qwest() = default;

    // Starts the quest: the start dialog, every task bound to it, the
    // countdown of a time quest, a QuestStart log line, then the first task.
    void Init();
    // Finishes the current task and starts `task` (adding its extra time to a
    // running countdown); with none the quest is complete: the end dialog, a
    // QuestFinished line, the countdown ended, the reward paid, and the hub's
    // QwestResolved.
    virtual void MoveToTask(const std::shared_ptr<BaseTask>& task);

    const std::shared_ptr<BaseTask>& GetCurrentTask() const { return currentTask; }
    // The current task's target, or none.
    engine::Ref<engine::Transform> GetQwestTarget() const;
    bool IsTimeQwest() const { return TimerValue > 0.0f; }
    // QwestTitle + ": " + the current task's status.
    std::string GetQwestStatus() const;
    // Starts the dialog when the text is longer than MinCharDialogLength.
    void StartSelectedDialog(const std::string& dialog) const;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(Qwest, Name),
                          ENGINE_FIELD(Qwest, QwestTitle),
                          ENGINE_FIELD(Qwest, Rewards),
                          ENGINE_FIELD(Qwest, ShowQwestCompletePanel),
                          ENGINE_FIELD(Qwest, TimerValue),
                          ENGINE_FIELD(Qwest, RepeatableQuest),
                          ENGINE_FIELD(Qwest, MMMarkId),
                          ENGINE_FIELD(Qwest, MarkForMiniMap),
                          ENGINE_FIELD(Qwest, TasksList),
                          ENGINE_FIELD(Qwest, ParentQwest),
                          ENGINE_FIELD(Qwest, QwestTree),
                          ENGINE_FIELD(Qwest, StartPosition),
                          ENGINE_FIELD(Qwest, AdditionalStartPointRadius),
                          ENGINE_FIELD(Qwest, StartDialog),
                          ENGINE_FIELD(Qwest, EndDialog),
                          ENGINE_FIELD(Qwest, AnaltyicsIdentificator)};
    }
};

}  // namespace Game::GlobalComponent::Qwest
