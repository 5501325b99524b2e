#pragma once
#include "quests/authoring/QwestNode.hpp"
#include "quests/rewards/BuyItemReward.hpp"

namespace Game::GlobalComponent::Qwest {

// The node of a buy-offer quest: its quest is a QuestForBuyItem with the offer.
class QuestNodeBuyItem : public QwestNode {
public:
    GlobalComponent::Qwest::BuyItemReward BuyItemReward;

    // A QuestForBuyItem copied from the base quest, with the tasks and the
    // offer; its number stays 0.
    std::shared_ptr<Qwest> GetTask(const Tasks& tasks, int markId) override;
};

}  // namespace Game::GlobalComponent::Qwest
