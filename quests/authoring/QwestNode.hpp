#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Transform.hpp"
#include "quests/rewards/UniversalReward.hpp"
#include "ui/minimap/MarkForMiniMap.hpp"

namespace Game::GlobalComponent::Qwest {

class BaseTask;
class Qwest;

// A quest as the author lays it out: a scene object whose children are its
// task nodes, in order, and the quest nodes of its follow-up quests.
class QwestNode : public engine::Behaviour {
public:
    std::string QwestTitle;
    UniversalReward Rewards;
    bool ShowQwestCompletePanel = false;
    float TimerValue = 0.0f;  // 0: no countdown
    bool RepeatableQuest = false;
    engine::Ref<Game::MarkForMiniMap> MMMark;  // a child of the hub's mark list
    std::string StartDialog;
    std::string EndDialog;
    engine::Ref<engine::Transform> StartPosition;  // the node's own position when none
    float AdditionalPointRadius = 0.0f;
    int AnaltyicsIdentificator = -1;  // -1: not yet numbered
    bool IsDebug = false;

    using Tasks = std::vector<std::shared_ptr<BaseTask>>;

    // The quest of this node: its task nodes (children in order) made into
    // tasks linked one after another, then given their authored links, and the
    // quest record made by GetTask. Raises engine::Error for a link to a node
    // outside the quest.
    std::shared_ptr<Qwest> ToPo();
    // The quest made of the tasks, with this node's fields; markId is the
    // mark's place in the mark list (-1 for none).
    virtual std::shared_ptr<Qwest> GetTask(const Tasks& tasks, int markId);

    void remapReferences(const engine::CloneMap& map) override;

protected:
    // The quest record of the base node, for GetTask and its variants.
    std::shared_ptr<Qwest> MakeQwest(const Tasks& tasks, int markId) const;
};

}  // namespace Game::GlobalComponent::Qwest
