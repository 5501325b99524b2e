#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game::GlobalComponent::Qwest {

class BaseTask;

// One task of a quest as the author lays it out: a child object of the quest
// node. The authoring step turns each node into its task (ToPo) and then its
// links to other nodes into the task's links (ProceedTaskLinks).
//
// The base node makes an inert task (a plain BaseTask with nothing copied);
// each kind of task has its own node class, which copies TaskText, the two
// dialogs and AdditionalTimer (ToPoBase) and its own fields.
class TaskNode : public engine::Behaviour {
public:
    std::string TaskText;
    engine::Ref<TaskNode> PrevTask;
    engine::Ref<TaskNode> NextTask;
    float AdditionalTimer = 0.0f;
    std::string DialogData;
    std::string EndDialogData;
    bool IsDebug = false;

    using Tasks = std::vector<std::shared_ptr<BaseTask>>;
    using Nodes = std::vector<TaskNode*>;

    // A new task of this node's kind.
    virtual std::shared_ptr<BaseTask> ToPo();
    // Sets the task's NextTask and PrevTask to the tasks of this node's links
    // (none for no link). Raises engine::Error when a link names a node that
    // is not among the quest's task nodes.
    virtual void ProceedTaskLinks(BaseTask& task, const Tasks& tasks, const Nodes& nodes);

    void remapReferences(const engine::CloneMap& map) override;

protected:
    // Copies TaskText, DialogData, EndDialogData and AdditionalTimer into the task.
    void ToPoBase(BaseTask& task) const;
    // The task of `node` (its index in `nodes`), none for no node.
    std::shared_ptr<BaseTask> GetBaseTask(const TaskNode* node, const Tasks& tasks, const Nodes& nodes) const;
};

}  // namespace Game::GlobalComponent::Qwest
