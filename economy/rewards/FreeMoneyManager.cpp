/*
 * Passes clicks on the money and gem offers to VideoRewards and runs a one-second tick that
 * subclasses can use. onStart calls the virtual Create, which builds the ticker, and onPhysicsStep
 * drives it. The improved variant blocks its button on a click and releases it on the next tick.
 */
#include "economy/rewards/FreeMoneyManager.hpp"

#include "economy/rewards/VideoRewards.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "ui/stats/CoinMoving.hpp"

ENGINE_REGISTER_TYPE(Game::GlobalComponent::FreeMoneyManager, "Game.GlobalComponent.FreeMoneyManager",
                     engine::Behaviour) {
    t.method("ClickAddMoney", &Game::GlobalComponent::FreeMoneyManager::ClickAddMoney);
    t.method("ClickAddGem", &Game::GlobalComponent::FreeMoneyManager::ClickAddGem);
    t.method("ButtonClick", &Game::GlobalComponent::FreeMoneyManager::ButtonClick);
}
// No methods are listed here: ButtonClick is registered on the base as a virtual member, so
// calling it on this type reaches the override.
ENGINE_REGISTER_TYPE(Game::GlobalComponent::FreeMoneyManagerImproved, "Game.GlobalComponent.FreeMoneyManagerImproved",
                     Game::GlobalComponent::FreeMoneyManager) {}

namespace Game::GlobalComponent {

void FreeMoneyManager::onStart() { Create(); }

void FreeMoneyManager::Create() {
    // The lambda captures this, which holds because the component owns the ticker.
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, 1.0f);
}

void FreeMoneyManager::onPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void FreeMoneyManager::ClickAddMoney() { VideoRewards::RequestMoney(); }

void FreeMoneyManager::ClickAddGem() { VideoRewards::RequestGems(); }

void FreeMoneyManager::ButtonClick() {
    if (popupVideo) popupVideo->setActive(true);
}

void FreeMoneyManager::SlowUpdate() {}

void FreeMoneyManager::remapReferences(const engine::CloneMap& map) {
    MoneyButton = map.map(MoneyButton);
    popupVideo = map.map(popupVideo);
    for (auto& c : coinMoving) c = map.map(c);
}

// The base call comes first because it creates the ticker that releases the button. A Button on
// MoneyButton itself is preferred over one on a child.
void FreeMoneyManagerImproved::Create() {
    FreeMoneyManager::Create();
    if (!MoneyButton) return;
    if (engine::Button* own = MoneyButton->get<engine::Button>()) button = own;
    else if (engine::Button* child = MoneyButton->getInChildren<engine::Button>()) button = child;
}

// Replaces the base click without calling it, so popupVideo is not opened from here.
void FreeMoneyManagerImproved::ButtonClick() {
    if (HideOnDeactivate) {
        if (MoneyButton) MoneyButton->setActive(false);
    } else if (button) {
        button->setInteractable(false);
    }
}

// Ticks are not timed from the click: a click 0.9 s into an interval is undone about 0.1 s later.
void FreeMoneyManagerImproved::SlowUpdate() {
    if (HideOnDeactivate) {
        if (MoneyButton) MoneyButton->setActive(true);
    } else if (button) {
        button->setInteractable(true);
    }
}

void FreeMoneyManagerImproved::remapReferences(const engine::CloneMap& map) {
    FreeMoneyManager::remapReferences(map);
    button = map.map(button);
}

}  // namespace Game::GlobalComponent
