/*
 * Loads the saved ladder step and last claim time on wake, then opens the bonus panel after a
 * short delay if a new day has begun. Both claim buttons go through an ad and meet in Claim, which
 * stores the next step and the day, pays through ProceedBonus and closes the panel.
 * currentBonusIndex is the step that gets saved and moves on at a claim, while todayBonusIndex
 * keeps the step loaded on wake and decides what is paid. Init has to run before StartUp, which
 * quits without it.
 */
#include "economy/rewards/DailyBonusesManager.hpp"

#include <string>

#include "economy/GameItem.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/ReceiveResourcePanel.hpp"
#include "economy/ShopManager.hpp"
#include "economy/rewards/DailyBonusUIButton.hpp"
#include "economy/rewards/LocalDay.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/app/GameplayUtils.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/time/TimeManager.hpp"
#include "services/ads/AdsManager.hpp"
#include "ui/game/UIGame.hpp"

ENGINE_REGISTER_TYPE(Game::DailyBonusesManager, "Game.DailyBonusesManager", engine::Behaviour) {
    t.method("ClickClaim", &Game::DailyBonusesManager::ClickClaim);
    t.method("ClickClaimx2", &Game::DailyBonusesManager::ClickClaimx2);
}

namespace Game {

void DailyBonusesManager::onWake() { Init(); }

void DailyBonusesManager::Init() {
    if (inited) return;
    const int stored = BaseProfile::ResolveValue<std::int32_t>(std::string(currentBonusIndexKey), 0);
    // A ladder shortened since the last claim (or a damaged entry) starts over.
    const bool inRange = stored >= 0 && stored < static_cast<int>(Bonuses.size());
    // A stored 0 stays silent even on an empty ladder, since 0 is also the default when nothing
    // was saved.
    if (!inRange && stored != 0)
        engine::log::warning("DailyBonusesManager: the stored step " + std::to_string(stored) +
                             " is not on the ladder; starting at step 0");
    currentBonusIndex = inRange ? stored : 0;
    todayBonusIndex = currentBonusIndex;
    bonusReceivingTime = BaseProfile::ResolveValue<std::int64_t>(std::string(bonusReceivingTimeKey), 0);
    inited = true;
}

void DailyBonusesManager::onStart() { startRoutine(StartUp()); }

engine::Routine DailyBonusesManager::StartUp() {
    if (!inited) co_return;
    // After the wait panelShown is tested again, because ShowBonusesPanel is public and may have
    // been called during the delay.
    co_await engine::WaitRealSeconds{ShowDelay};
    if (SomeBonusAvailable() && !panelShown) ShowBonusesPanel();
}

bool DailyBonusesManager::SomeBonusAvailable() const { return TimeManager::AnotherDay(bonusReceivingTime); }

// Returns null when the step is off the ladder, as with an empty one, which also keeps Claimable
// false. The pointer leads into Bonuses, so it must not be kept across a change to that vector.
const DailyBonus* DailyBonusesManager::GetTodayBonus() const {
    if (todayBonusIndex < 0 || todayBonusIndex >= static_cast<int>(Bonuses.size())) return nullptr;
    return &Bonuses[static_cast<std::size_t>(todayBonusIndex)];
}

void DailyBonusesManager::ShowBonusesPanel() {
    panelShown = true;
    GameplayUtils::PauseGame();
    // The buttons are set up before the panel turns on, so it does not appear with their old
    // state.
    GenerateBonusList();
    if (m_ViewPanel) m_ViewPanel->setActive(true);
}

// Splits the buttons around the current step. With currentBonusIndex 2, buttons 0 and 1 are
// ticked, 2 is highlighted and 3 onward are grey. All holders start hidden and ShowWave reveals
// them.
void DailyBonusesManager::GenerateBonusList() {
    const int c = currentBonusIndex;
    for (std::size_t n = 0; n < listDailyReward.size(); ++n) {
        DailyBonusUIButton* button = listDailyReward[n].get();
        if (!button) continue;
        const int i = static_cast<int>(n);
        if (i == c) {
            button->SetIconBehavior(true);
            button->ActivateCheckMark(false);
            button->ActivateIcon(true);
            // The parameter means "normal", so false picks the highlighted background.
            button->SetBackground(false);
            engine::log::info(std::to_string(i) + " Bang");
        } else if (i > c) {
            button->SetIconBehavior(false);
            button->ActivateCheckMark(false);
            button->ActivateIcon(true);
            button->SetBackground(true);
            engine::log::info(std::to_string(i) + " Lon hon");
        } else {
            // The icon is hidden for a day already taken, so its greyscale does not need setting.
            button->ActivateIcon(false);
            button->ActivateCheckMark(true);
            button->SetBackground(true);
            engine::log::info(std::to_string(i) + " Nho hon");
        }
        button->ActivateHolder(false);
    }
    startRoutine(ShowWave());
}

// Reveals one holder every 0.3 s, so button 6 follows button 0 by about 1.8 s. An empty slot still
// takes its wait. Real seconds are used because ShowBonusesPanel has already paused the game.
engine::Routine DailyBonusesManager::ShowWave() {
    for (std::size_t n = 0; n < listDailyReward.size(); ++n) {
        if (DailyBonusUIButton* button = listDailyReward[n].get()) button->ActivateHolder(true);
        co_await engine::WaitRealSeconds{WaveDelay};
    }
}

bool DailyBonusesManager::Claimable() const {
    return panelShown && !claimed && GetTodayBonus() != nullptr && m_ViewPanel && m_ViewPanel->activeSelf();
}

void DailyBonusesManager::ClickClaim() {
    if (!Claimable()) return;
    // The callback may run after this component is gone, so it holds a Ref and tests it instead of
    // capturing a bare this.
    engine::Ref<DailyBonusesManager> self(this);
    AdsManager::ShowInterstitial("gameplay_dailyreward", [self] {
        if (self) self->Claim(false);
    });
}

void DailyBonusesManager::ClickClaimx2() {
    if (!Claimable()) return;
    engine::Ref<DailyBonusesManager> self(this);
    AdsManager::ShowRewardVideo("", [self] {
        if (self) self->Claim(true);
    });
}

void DailyBonusesManager::Claim(bool isX2) {
    // A video that answers after the other claim, or twice, pays nothing more.
    if (!Claimable()) return;
    const DailyBonus& bonus = *GetTodayBonus();
    // Set before anything is paid, so a second callback stops at Claimable. Nothing in this class
    // clears it again, which limits each component to one claim.
    claimed = true;
    engine::Preferences::Batch together(engine::Engine::current().prefs());
    // On a seven-step ladder, claiming step 6 gives 7, which wraps to 0. todayBonusIndex is left
    // alone, so the bonus reference above still names the step being paid.
    currentBonusIndex = todayBonusIndex + 1;
    if (currentBonusIndex >= static_cast<int>(Bonuses.size())) currentBonusIndex = 0;
    bonusReceivingTime = TodayLocalMidnightFileTime();
    // The claimed day is stored before the bonus is paid: a stop in between
    // may lose the bonus but never pays the same day twice.
    BaseProfile::StoreValue(static_cast<std::int32_t>(currentBonusIndex), std::string(currentBonusIndexKey));
    BaseProfile::StoreValue(bonusReceivingTime, std::string(bonusReceivingTimeKey));
    ProceedBonus(bonus, isX2);
    HideBonusesPanel();
    if (ReceiveResourcePanel* popup = ReceiveResourcePanel::Ins()) {
        const int factor = isX2 ? 2 : 1;
        const bool money = bonus.Money > 0;
        // The popup shows a single amount, and money wins over gems. A doubled step of 100 money
        // and 5 gems pays both but shows 200 money.
        popup->OpenMoneyPanel(static_cast<float>((money ? bonus.Money : bonus.Gems) * factor), money);
    }
}

// The factor applies to money and gems only; an item is given once either way, and also when
// PlayerInfoManager is absent.
void DailyBonusesManager::ProceedBonus(const DailyBonus& bonus, bool isX2) {
    const int factor = isX2 ? 2 : 1;
    if (PlayerInfoManager* counters = PlayerInfoManager::Instance()) {
        if (bonus.Money != 0) counters->ChangeInfoValue(PlayerInfoType::Money, bonus.Money * factor, false);
        if (bonus.Gems != 0) counters->ChangeInfoValue(PlayerInfoType::Gems, bonus.Gems * factor, false);
        counters->SaveAllInfoValues();
    } else {
        engine::log::error("DailyBonusesManager: PlayerInfoManager is not initialized; the bonus is not paid");
    }
    if (bonus.Item) Shop::ShopManager::Give(*bonus.Item, false);
}

void DailyBonusesManager::HideBonusesPanel() {
    if (UIGame* game = UIGame::Instance()) game->Resume();
    if (m_ViewPanel) m_ViewPanel->setActive(false);
    if (m_ButtonBonusContainer) {
        engine::World& world = engine::Engine::current().world();
        // Walks from the last child to the first, so the remaining indices stay valid even if a
        // destroyed child leaves the container at once.
        for (std::size_t i = m_ButtonBonusContainer->childCount(); i-- > 0;)
            world.destroy(m_ButtonBonusContainer->child(i).gameObject());
    }
}

void DailyBonusesManager::SelectBonusUIButton(DailyBonusUIButton& button) {
    // The previous button is reset before the new one is marked, so selecting the same button
    // twice leaves it selected.
    if (DailyBonusUIButton* previous = currentSelected.get()) {
        previous->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        previous->SetBackgroundColor(m_UnSelectColor);
    }
    button.transform().setLocalScale({1.1f, 1.1f, 1.0f});
    button.SetBackgroundColor(m_SelectColor);
    currentSelected = &button;
}

DailyBonusUIButton* DailyBonusesManager::BonusButtonByIndex(int index) const {
    // The index counts children of the container, not entries of listDailyReward. Negative values
    // are rejected before the cast, which would turn -1 into a huge number.
    if (!m_ButtonBonusContainer || index < 0 || static_cast<std::size_t>(index) >= m_ButtonBonusContainer->childCount())
        return nullptr;
    return m_ButtonBonusContainer->child(static_cast<std::size_t>(index)).gameObject().get<DailyBonusUIButton>();
}

void DailyBonusesManager::remapReferences(const engine::CloneMap& map) {
    for (auto& b : listDailyReward) b = map.map(b);
    m_ViewPanel = map.map(m_ViewPanel);
    m_ButtonBonusContainer = map.map(m_ButtonBonusContainer);
    currentSelected = map.map(currentSelected);
}

}  // namespace Game
