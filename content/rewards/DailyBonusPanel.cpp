/*
 * Builds the daily-bonus screen in code and wires it to its manager. The ladder is settled first,
 * because the number, width and captions of the day buttons all come from it. Taps on a day go to
 * that day's own button component, while the two claim buttons call the manager directly. The root
 * stays inactive until everything is linked.
 */
#include "content/rewards/DailyBonusPanel.hpp"

#include <string>

#include "content/rewards/RewardWidgets.hpp"
#include "economy/rewards/DailyBonusUIButton.hpp"
#include "economy/rewards/DailyBonusesManager.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"

namespace content::rewards {

using screens::box;
using screens::label;

// Two parallel tables, indexed by day from zero, in which each day pays either money or gems:
// index 1 gives 1000 money, index 2 gives 5 gems. Both need as many entries as the ladder has
// steps.
std::vector<Game::DailyBonus> dailyBonusLadder() {
    std::vector<Game::DailyBonus> ladder(7);
    const int money[7] = {500, 1000, 0, 2000, 0, 3000, 0};
    const int gems[7] = {0, 0, 5, 0, 10, 0, 25};
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        ladder[i].Money = money[i];
        ladder[i].Gems = gems[i];
    }
    return ladder;
}

Game::DailyBonusesManager& buildDailyBonusPanel(engine::Scene& scene, std::vector<Game::DailyBonus> ladder) {
    engine::GameObject& root = scene.createObject(std::string(kDailyBonusPanel), true);
    root.setActive(false);
    root.addComponent<engine::Canvas>();
    engine::GameObject& view = box(root, "Panel", {1000.0f, 600.0f});
    // Hidden separately from the root, so activating the root at the end leaves the manager active
    // and the panel out of sight.
    view.setActive(false);

    Game::DailyBonusesManager& manager = root.addComponent<Game::DailyBonusesManager>();
    // Has to precede the layout below. Falling back to the seven-day ladder also keeps the divisor
    // of the column width above zero.
    manager.Bonuses = ladder.empty() ? dailyBonusLadder() : std::move(ladder);
    manager.m_ViewPanel = &view;
    engine::GameObject& days = box(view, "Days", {980.0f, 200.0f}, {0.0f, 100.0f});
    manager.m_ButtonBonusContainer = &days.transform();
    const float width = 980.0f / static_cast<float>(manager.Bonuses.size());
    for (std::size_t i = 0; i < manager.Bonuses.size(); ++i) {
        const Game::DailyBonus& bonus = manager.Bonuses[i];
        // Centres each day in its column. With seven days a column is 140 wide, so the centres run
        // from -490 + 70 = -420 to 420, and each box is 130 wide.
        const float x = -490.0f + width * (static_cast<float>(i) + 0.5f);
        engine::GameObject& day = box(days, "Day", {width - 10.0f, 180.0f}, {x, 0.0f});
        Game::DailyBonusUIButton& button = day.addComponent<Game::DailyBonusUIButton>();
        // Zero-based, so it matches the day's index in both Bonuses and listDailyReward.
        button.BonusID = static_cast<int>(i);
        button.m_Manager = &manager;
        button.m_BackGround = &day.addComponent<engine::Image>();
        engine::GameObject& holder = box(day, "Holder", {width - 10.0f, 180.0f});
        button.m_Holder = &holder;
        button.m_Icon = &box(holder, "Icon", {80.0f, 80.0f}).addComponent<engine::Image>();
        // Keeps the icon from catching the pointer, so a tap on it reaches the day's button.
        button.m_Icon->raycastTarget = false;
        button.m_Icon->sprite = bonus.Icon;
        button.m_Checkmark = &box(holder, "Check", {60.0f, 60.0f});
        button.m_Value = &label(holder, "Value", {width - 10.0f, 40.0f}, {0.0f, -60.0f});
        // Money wins when a step has both, and a step with neither shows "0".
        button.m_Value->text = bonus.Money > 0 ? std::to_string(bonus.Money) : std::to_string(bonus.Gems);
        engine::Button& tap = day.addComponent<engine::Button>();
        tap.onClick.addStored(engine::Ref<engine::Component>(&button), "Select");
        manager.listDailyReward.push_back(&button);
    }
    engine::Ref<engine::Component> target(&manager);
    captionButton(view, "ClaimButton", {300.0f, 90.0f}, {-170.0f, -200.0f}, "CLAIM")
        .onClick.addStored(target, "ClickClaim");
    captionButton(view, "ClaimX2Button", {300.0f, 90.0f}, {170.0f, -200.0f}, "CLAIM X2")
        .onClick.addStored(target, "ClickClaimx2");
    root.setActive(true);
    return manager;
}

}  // namespace content::rewards
