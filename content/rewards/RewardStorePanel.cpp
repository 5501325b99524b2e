/*
 * Builds two separate screens, the reward store and the free-money button with its offers, each
 * under its own root with its own canvas. Both stay inactive while components are added and wired,
 * and wake when the root is switched on at the end. In the store a click goes to the view of the
 * offer clicked, while the controller holds the offer list and the views in matching order. In the
 * free-money screen the opening button calls the manager, but the offer buttons call the component
 * on the popup.
 */
#include "content/rewards/RewardStorePanel.hpp"

#include <string>

#include "content/rewards/RewardWidgets.hpp"
#include "economy/rewards/FreeMoneyManager.hpp"
#include "economy/rewards/MoneyRewardVideo.hpp"
#include "economy/rewards/RewardStoreView.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"

namespace content::rewards {

using screens::box;
using screens::label;

std::vector<Game::RewardStoreController::ElementInfor> rewardStoreOffers() {
    return {{1, 5}, {3, 20}, {5, 40}, {8, 70}, {12, 120}};
}

Game::RewardStoreController& buildRewardStore(engine::Scene& scene,
                                              std::vector<Game::RewardStoreController::ElementInfor> offers) {
    engine::GameObject& root = scene.createObject(std::string(kRewardStore), true);
    root.setActive(false);
    root.addComponent<engine::Canvas>();
    engine::GameObject& list = box(root, "Offers", {1000.0f, 300.0f});
    Game::RewardStoreController& store = root.addComponent<Game::RewardStoreController>();
    // An empty list, which is also the default argument, means the standard offers; a list with
    // entries replaces them whole and is not merged.
    store.infors = offers.empty() ? rewardStoreOffers() : std::move(offers);
    // The number of views comes from OfferCount, not from the length of the offer list.
    for (int i = 0; i < Game::RewardStoreController::OfferCount; ++i) {
        // Steps of 200 with a width of 180 leave gaps of 20: offer 0 is at -400, offer 2 at 0 and
        // offer 4 at 400.
        engine::GameObject& offer =
            box(list, "Offer", {180.0f, 280.0f}, {-400.0f + 200.0f * static_cast<float>(i), 0.0f});
        Game::RewardStoreView& view = offer.addComponent<Game::RewardStoreView>();
        view.valueText = &label(offer, "Value", {180.0f, 60.0f}, {0.0f, 80.0f});
        view.adsText = &label(offer, "Progress", {180.0f, 60.0f}, {0.0f, 0.0f});
        captionButton(offer, "WatchButton", {160.0f, 80.0f}, {0.0f, -90.0f}, "WATCH")
            .onClick.addStored(engine::Ref<engine::Component>(&view), "Callback_ClickAds");
        // Appended in loop order, so elements[i] is the i-th offer from the left.
        store.elements.push_back(&view);
    }
    root.setActive(true);
    return store;
}

Game::GlobalComponent::FreeMoneyManagerImproved& buildFreeMoney(engine::Scene& scene, bool hideOnClick) {
    engine::GameObject& root = scene.createObject(std::string(kFreeMoney), true);
    root.setActive(false);
    root.addComponent<engine::Canvas>();
    auto& manager = root.addComponent<Game::GlobalComponent::FreeMoneyManagerImproved>();
    manager.HideOnDeactivate = hideOnClick;
    engine::Ref<engine::Component> target(&manager);
    engine::Button& open = captionButton(root, "MoneyButton", {200.0f, 80.0f}, {-300.0f, 400.0f}, "FREE $");
    open.onClick.addStored(target, "ButtonClick");
    manager.MoneyButton = &open.gameObject();
    engine::GameObject& popup = box(root, "Offers", {600.0f, 400.0f});
    Game::MoneyRewardVideo& offers = popup.addComponent<Game::MoneyRewardVideo>();
    // The caption is only text: no amount is passed to the handler, so changing "+2000" here does
    // not change what is paid.
    captionButton(popup, "MoneyOffer", {250.0f, 90.0f}, {-140.0f, 0.0f}, "+2000")
        .onClick.addStored(engine::Ref<engine::Component>(&offers), "ClickAddMoney");
    captionButton(popup, "GemsOffer", {250.0f, 90.0f}, {140.0f, 0.0f}, "+25")
        .onClick.addStored(engine::Ref<engine::Component>(&offers), "ClickAddGem");
    manager.popupVideo = &popup;
    root.setActive(true);
    return manager;
}

}  // namespace content::rewards
