#pragma once
// The two mini-game screens, the mini-games menu and the player's counters in
// a fresh engine, with helpers to play them as a player would: taps on the
// widgets, frames of time, and the money as held and as stored.
#include <string>

#include "content/minigames/MiniGameScreens.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/frame/GambleManager.hpp"

namespace minigamestest {

class MiniGamesTest : public engine::testkit::EngineTest {
protected:
    MiniGamesTest() {
        object("Counters").addComponent<Game::PlayerInfoManager>();
        slot = content::minigames::buildSlotMachineScreen(*scene);
        poker = content::minigames::buildVideoPokerScreen(*scene);
        menu = content::minigames::buildMiniGamesMenu(*scene, slot, poker);
        frame();
    }

    static void SetMoney(int value) { Game::PlayerInfoManager::SetMoney(value); }
    static int Money() { return Game::PlayerInfoManager::Money(); }
    static int StoredMoney() { return Game::BaseProfile::ResolveValue<std::int32_t>("MoneyPlayerInfo", -999); }

    // Taps a button where it is on the screen; false when something else (or nothing) was hit.
    bool Tap(engine::Button* button) {
        const bool hit = engine::uitest::tap(engine, button->gameObject());
        frame();
        return hit;
    }
    static bool CanPress(const engine::Button* button) {
        return button->gameObject().activeInHierarchy() && button->isInteractable();
    }
    // Waits `seconds` in frames of 0.02 s.
    void Wait(float seconds) { frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    // Opens a game from the menu: the list snapped to its entry, then the start button.
    void Open(int entry) {
        auto* content = static_cast<engine::RectTransform*>(&menu.scrollView->transform().child(0));
        content->setAnchoredPosition({-500.0f * static_cast<float>(entry), 0.0f});
        frames(2);
        ASSERT_TRUE(Tap(menu.start));
    }
    // Chooses the bet with the step button.
    void ChooseBet(const content::minigames::GambleScreen& screen, int value) {
        for (int i = 0; i < 5 && screen.bets->GetCurrentBetValue() != value; ++i) ASSERT_TRUE(Tap(screen.betStep));
        ASSERT_EQ(screen.bets->GetCurrentBetValue(), value);
    }

    content::minigames::SlotMachineScreen slot;
    content::minigames::VideoPokerScreen poker;
    content::minigames::MiniGamesMenu menu;
};

}  // namespace minigamestest
