#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "economy/rewards/DailyBonus.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class DailyBonusUIButton;

// The daily bonus: once per local calendar day the game scene's first start
// shows the ladder of bonuses (days taken ticked, today highlighted, days
// ahead greyed) and pauses the game. A claim gives today's step, doubled
// after a rewarded video, and moves the ladder on by one, wrapping after the
// last step; missed days do not reset it. A day's bonus is paid once: the
// claimed day is stored with the next step, and a video that answers after
// a claim pays nothing.
class DailyBonusesManager : public engine::Behaviour {
    ENGINE_TYPE(DailyBonusesManager)

    static constexpr std::string_view bonusReceivingTimeKey = "BonusReceiving";
    static constexpr std::string_view currentBonusIndexKey = "BonusIndex";
    static constexpr float ShowDelay = 1.5f;  // real seconds after the scene starts
    static constexpr float WaveDelay = 0.3f;  // real seconds between the day buttons

    std::vector<DailyBonus> Bonuses;  // the ladder, step 0 first
    std::vector<engine::Ref<DailyBonusUIButton>> listDailyReward;
    engine::Ref<engine::GameObject> m_ViewPanel;
    engine::Ref<engine::Transform> m_ButtonBonusContainer;
    engine::Color m_UnSelectColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color m_SelectColor{1.0f, 0.85f, 0.3f, 1.0f};

    int currentBonusIndex = 0;
    int todayBonusIndex = 0;
    std::int64_t bonusReceivingTime = 0;
    engine::Ref<DailyBonusUIButton> currentSelected;
    bool inited = false;

    bool SomeBonusAvailable() const;
    const DailyBonus* GetTodayBonus() const;
    void ShowBonusesPanel();
    void HideBonusesPanel();
    void GenerateBonusList();
    void ClickClaim();
    void ClickClaimx2();
    void ProceedBonus(const DailyBonus& bonus, bool isX2);
    void SelectBonusUIButton(DailyBonusUIButton& button);
    DailyBonusUIButton* BonusButtonByIndex(int index) const;
    // Whether the panel is up with today's bonus still to claim.
    bool Claimable() const;

    void onWake() override;
    void onStart() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void Init();
    void Claim(bool isX2);
    engine::Routine StartUp();
    engine::Routine ShowWave();
    bool panelShown = false;
    bool claimed = false;
};

}  // namespace Game
