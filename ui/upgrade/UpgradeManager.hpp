#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/stats/StatsMas.hpp"
#include "player/stats/UpgradeList.hpp"
#include "ui/TabViewController.hpp"
#include "ui/upgrade/StatGroupButton.hpp"
#include "ui/upgrade/StatIcon.hpp"
#include "ui/upgrade/StatItemView.hpp"
#include "ui/upgrade/UpgradeGroup.hpp"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace Game {

class PlayerInteractionsManager;

// The upgrade screen: spends upgrade points on stat levels. Its tabs are the
// stat groups; each row of the current tab shows a stat's bought level out of
// its top level and a raise button that costs one point. A raise stores the
// level and re-applies the stats to the player (health and stamina refilled).
// The rows keep no state of their own: every refresh reads the profile and
// the points counter again.
class UpgradeManager : public engine::Behaviour {
    ENGINE_TYPE(UpgradeManager)

    // A row of the current tab and the stat entry it raises.
    struct StatViewStruct {
        engine::Ref<StatItemView> view;
        StatsMas* stat = nullptr;
    };

    engine::Color m_ColorCanRaise{0.2f, 0.8f, 0.2f, 1.0f};
    engine::Color m_ColorCanNotRaise{0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<engine::Ref<UpgradeGroup>> m_StatGroups;
    engine::Ref<StatIconList> m_StatDefenition;
    engine::Ref<UpgradeList> m_StatList;
    engine::Ref<TabViewController> m_TabController;
    engine::Ref<StatGroupButton> m_StatGroupButtonObject;
    engine::Ref<engine::Transform> m_TabButtonHolder;
    engine::Ref<engine::Transform> m_ContentHolder;
    engine::Ref<StatItemView> m_StatItemViewObject;
    engine::Ref<engine::AudioSource> uiAudioSource;
    engine::Ref<PlayerInteractionsManager> m_PlayerInteractionsManager;
    std::vector<StatViewStruct> m_Records;
    int m_CurrentGroup = 0;

    // Takes the interactions manager; without one (outside the game scene)
    // nothing is built. Otherwise builds the tabs and shows the first.
    void Init();
    // Rebuilds the tab buttons, one per group, each showing its group.
    void InitTabButtons();
    // Shows the group's rows.
    void SetGroup(int index);
    // Rebuilds the rows of the current group, in the group's order.
    void CreateView();
    // Recomputes every row from the stored levels and the points.
    void UpdateViews();
    // The stored level is below the top of the entry's table and a point is left.
    bool CanRaiseStat(const StatsMas& entry) const;
    // One point for one level; nothing when CanRaiseStat is false.
    void RaiseStat(StatsMas& entry);
    // The points changed.
    void OnSPvalueChange(int value);
    // The rewarded video for five points (bound to the screen's button).
    void Callback_OnClickAddSP();

    // The rewarded video's grant.
    static constexpr int PointsPerVideo = 5;

    void onEnable() override;
    void onDisable() override;

private:
    void PlayClick();
    engine::ListenerId pointsListener;
};

}  // namespace Game
