/*
 * Makes the task of a node and turns links between nodes into links between tasks. The two steps
 * are separate because ProceedTaskLinks needs the complete task and node lists of the quest,
 * matched by position. GetBaseTask does the lookup for both directions.
 */
#include "quests/authoring/TaskNode.hpp"

#include <algorithm>

#include "engine/core/Error.hpp"
#include "engine/scene/GameObject.hpp"
#include "quests/tasks/BaseTask.hpp"

namespace Game::GlobalComponent::Qwest {

std::shared_ptr<BaseTask> TaskNode::ToPo() { return std::make_shared<BaseTask>(); }

void TaskNode::ToPoBase(BaseTask& task) const {
    task.TaskText = TaskText;
    task.DialogData = DialogData;
    task.EndDialogData = EndDialogData;
    task.AdditionalTimer = AdditionalTimer;
}

void TaskNode::ProceedTaskLinks(BaseTask& task, const Tasks& tasks, const Nodes& nodes) {
    task.NextTask = GetBaseTask(NextTask.get(), tasks, nodes);
    task.PrevTask = GetBaseTask(PrevTask.get(), tasks, nodes);
}

std::shared_ptr<BaseTask> TaskNode::GetBaseTask(const TaskNode* node, const Tasks& tasks, const Nodes& nodes) const {
    // An unset link is valid and gives no task; only a link to a node missing from the list is an
    // error.
    if (!node) return nullptr;
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    // The size test keeps the index below valid if fewer tasks than nodes are passed. A node found
    // third has index 2 and gives tasks[2].
    if (it == nodes.end() || static_cast<std::size_t>(it - nodes.begin()) >= tasks.size()) {
        const TaskNode* next = NextTask.get();
        const engine::GameObject* parent = gameObject().parent();
        throw engine::Error("TaskNode-Task corresponding failed " +
                            std::string(parent ? parent->name() : std::string_view("null")) + "->" +
                            std::string(gameObject().name()) + "(" + std::to_string(instanceId()) + ")-" +
                            (next ? std::string(next->gameObject().name()) : std::string("null")) + "(" +
                            (next ? std::to_string(next->instanceId()) : std::string("0")) + ") ");
    }
    return tasks[static_cast<std::size_t>(it - nodes.begin())];
}

void TaskNode::remapReferences(const engine::CloneMap& map) {
    PrevTask = map.map(PrevTask);
    NextTask = map.map(NextTask);
}

}  // namespace Game::GlobalComponent::Qwest
