#pragma once
#include <memory>
#include <string_view>
#include <tuple>

#include "quests/quest/Qwest.hpp"
#include "quests/rewards/BuyItemReward.hpp"

namespace Game::GlobalComponent::Qwest {

// A quest that ends with a buy offer (the spontaneous phone quests).
class QuestForBuyItem : public Qwest {
public:
    static constexpr std::string_view TypeFullName = "Game.GlobalComponent.Qwest.QuestForBuyItem";

    BuyItemReward buyItemReward;

    QuestForBuyItem() = default;
    explicit QuestForBuyItem(std::vector<std::shared_ptr<BaseTask>> tasks) : Qwest(std::move(tasks)) {}
    // A copy of a built quest's title, reward, complete-screen flag, timer,
    // repeatable flag, dialogs, mark id, start position and start radius; not
    // its name, number, tasks or tree.
    explicit QuestForBuyItem(const Qwest& source);

    static constexpr auto fields() {
        return std::tuple_cat(Qwest::fields(), std::tuple{ENGINE_FIELD(QuestForBuyItem, buyItemReward)});
    }
};

}  // namespace Game::GlobalComponent::Qwest
