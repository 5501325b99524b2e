/*
 * Builds the one-time offer screen and links its picture, texts and two buttons to the offer
 * component, which handles both taps. That component sits on the root and not on the panel, so the
 * panel can be hidden while the component's own object stays active.
 */
#include "content/rewards/OneTimeOfferPanel.hpp"

#include <string>

#include "content/rewards/RewardWidgets.hpp"
#include "economy/offers/OneTimeOffer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"

namespace content::rewards {

using screens::box;
using screens::label;

Game::OneTimeOffer& buildOneTimeOffer(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject(std::string(kOneTimeOffer), true);
    root.setActive(false);
    root.addComponent<engine::Canvas>();
    Game::OneTimeOffer& offer = root.addComponent<Game::OneTimeOffer>();
    offer.discountPercentage = kOneTimeOfferDiscount;
    engine::GameObject& panel = box(root, "Panel", {600.0f, 600.0f});
    offer.panel = &panel;
    offer.itemImage = &box(panel, "Item", {300.0f, 300.0f}, {0.0f, 100.0f}).addComponent<engine::Image>();
    offer.discountText = &label(panel, "Discount", {400.0f, 60.0f}, {0.0f, -90.0f});
    offer.priceText = &label(panel, "Price", {300.0f, 60.0f}, {0.0f, -160.0f});
    engine::Ref<engine::Component> target(&offer);
    // The method is stored by name, so renaming Buy or MissOut means changing the string here as
    // well.
    captionButton(panel, "BuyButton", {250.0f, 90.0f}, {-140.0f, -250.0f}, "BUY").onClick.addStored(target, "Buy");
    captionButton(panel, "CloseButton", {250.0f, 90.0f}, {140.0f, -250.0f}, "NO, THANKS")
        .onClick.addStored(target, "MissOut");
    // The panel is hidden before the root is activated; in the opposite order it would be active
    // for a moment with no offer in it.
    panel.setActive(false);
    root.setActive(true);
    return offer;
}

}  // namespace content::rewards
