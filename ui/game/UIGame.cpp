/*
 * Publishes the scene's interface root and routes pausing and resuming through an interstitial
 * request.
 */
#include "ui/game/UIGame.hpp"

#include "foundation/app/GameplayUtils.hpp"
#include "services/ads/AdsManager.hpp"

namespace Game {

engine::Ref<UIGame> UIGame::instance;

UIGame* UIGame::Instance() { return instance.get(); }

namespace {
constexpr const char* kPausePlacement = "gameplay_pause";
}

void UIGame::Pause() {
    AdsManager::ShowInterstitial(kPausePlacement, [self = engine::Ref<UIGame>(this)] {
        // Listeners are notified before the game is paused. The pause itself does not depend on
        // the screen, so it happens even if the screen has been destroyed meanwhile.
        if (UIGame* screen = self.get()) screen->OnPausePanelOpen.raise();
        GameplayUtils::PauseGame();
    });
}

void UIGame::Resume() {
    AdsManager::ShowInterstitial(kPausePlacement, [] { GameplayUtils::ResumeGame(); });
}

void UIGame::onWake() { instance = engine::Ref<UIGame>(this); }

void UIGame::onDestroy() {
    if (instance.get() == this) instance = engine::Ref<UIGame>();
}

}  // namespace Game
