/*
 * Builds a quest record from a node and its child task nodes. ToPo makes the tasks, links them,
 * works out the mark number and hands both to the virtual GetTask, which decides the kind of
 * quest. Both versions of GetTask rely on MakeQwest to copy the authored fields.
 */
#include "quests/authoring/QwestNode.hpp"

#include "engine/scene/GameObject.hpp"
#include "quests/authoring/QuestNodeBuyItem.hpp"
#include "quests/authoring/TaskNode.hpp"
#include "quests/quest/QuestForBuyItem.hpp"
#include "quests/quest/Qwest.hpp"
#include "quests/tasks/BaseTask.hpp"
#include "ui/minimap/MarkForMiniMap.hpp"

namespace Game::GlobalComponent::Qwest {

std::shared_ptr<Qwest> QwestNode::ToPo() {
    Tasks tasks;
    TaskNode::Nodes nodes;
    engine::GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        TaskNode* node = self.child(i).get<TaskNode>();
        if (!node) continue;
        std::shared_ptr<BaseTask> task = node->ToPo();
        if (!tasks.empty()) {
            tasks.back()->NextTask = task;
            task->PrevTask = tasks.back();
        }
        tasks.push_back(task);
        // Grows in step with tasks, so a node and its task share an index; GetBaseTask looks tasks
        // up by that index.
        nodes.push_back(node);
    }
    // Needs its own pass because a link may name a later node, whose task must exist by then. The
    // base ProceedTaskLinks assigns both links, replacing the neighbours set above, with null
    // where the node names none.
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->ProceedTaskLinks(*tasks[i], tasks, nodes);
    // The quest keeps the mark's place among its siblings, not the mark itself, so reordering the
    // marks afterwards changes which one the number finds.
    const int markId = MMMark ? static_cast<int>(MMMark->transform().siblingIndex()) : -1;
    return GetTask(tasks, markId);
}

std::shared_ptr<Qwest> QwestNode::MakeQwest(const Tasks& tasks, int markId) const {
    auto qwest = std::make_shared<Qwest>(tasks);
    qwest->QwestTitle = QwestTitle;
    qwest->Rewards = Rewards;
    qwest->ShowQwestCompletePanel = ShowQwestCompletePanel;
    qwest->TimerValue = TimerValue;
    qwest->RepeatableQuest = RepeatableQuest;
    qwest->StartDialog = StartDialog;
    qwest->EndDialog = EndDialog;
    qwest->AnaltyicsIdentificator = AnaltyicsIdentificator;
    qwest->MMMarkId = markId;
    qwest->StartPosition = StartPosition ? StartPosition->position() : transform().position();
    qwest->AdditionalStartPointRadius = AdditionalPointRadius;
    return qwest;
}

std::shared_ptr<Qwest> QwestNode::GetTask(const Tasks& tasks, int markId) { return MakeQwest(tasks, markId); }

std::shared_ptr<Qwest> QuestNodeBuyItem::GetTask(const Tasks& tasks, int markId) {
    // MakeQwest creates a plain Qwest, so its fields reach the buy-offer quest through the
    // QuestForBuyItem constructor. The tasks, the current task and the offer are then set
    // explicitly.
    const std::shared_ptr<Qwest> base = MakeQwest(tasks, markId);
    auto qwest = std::make_shared<QuestForBuyItem>(*base);
    qwest->TasksList = tasks;
    qwest->currentTask = tasks.empty() ? nullptr : tasks.front();
    qwest->buyItemReward = BuyItemReward;
    return qwest;
}

void QwestNode::remapReferences(const engine::CloneMap& map) {
    MMMark = map.map(MMMark);
    StartPosition = map.map(StartPosition);
}

}  // namespace Game::GlobalComponent::Qwest
