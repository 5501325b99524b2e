/*
 * Builds the lucky spin panel and gives SpinUIControl its speeds, wheel, buttons, blocker and
 * coins. The buttons drive the control through methods stored by name, and the control reaches the
 * widgets through the references set here. Sibling order matters, since later children lie over
 * earlier ones.
 */
#include "content/rewards/SpinPanel.hpp"

#include <string>

#include "content/rewards/RewardWidgets.hpp"
#include "economy/rewards/SpinUIControl.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "ui/stats/CoinMoving.hpp"

namespace content::rewards {

using screens::box;
using screens::label;

Game::SpinUIControl& buildSpinPanel(engine::Scene& scene, bool active) {
    engine::GameObject& root = scene.createObject(std::string(kSpinPanel), true);
    root.setActive(false);
    root.addComponent<engine::Canvas>();
    engine::GameObject& panel = box(root, "Panel", {900.0f, 900.0f});
    Game::SpinUIControl& spin = panel.addComponent<Game::SpinUIControl>();
    spin.maxSpeed = 720.0f;
    spin.timeIncreaseSpeed = 1.0f;
    spin.timeSpin = 2.0f;
    spin.timeDecraseSpeed = 3.0f;

    engine::GameObject& wheel = box(panel, "Wheel", {600.0f, 600.0f}, {0.0f, 100.0f});
    // The picture takes no touches, so it cannot swallow those meant for something beneath it.
    wheel.addComponent<engine::Image>().raycastTarget = false;
    spin.mainObjSpin = &wheel.transform();
    spin.rewardImage = &box(panel, "RewardImage", {120.0f, 120.0f}, {0.0f, -260.0f}).addComponent<engine::Image>();
    spin.valueReward = &label(panel, "RewardValue", {200.0f, 60.0f}, {0.0f, -340.0f});

    engine::Ref<engine::Component> target(&spin);
    engine::Button& free = captionButton(panel, "SpinButton", {300.0f, 90.0f}, {0.0f, -420.0f}, "SPIN");
    // Both spin buttons call the same method; the stored argument tells them apart, false for the
    // free spin and true for the video one.
    free.onClick.addStored(target, "SpinBtn", false);
    spin.btSpin = &free.gameObject();
    // Lies exactly on the free button, so only one of the two should be active at a time.
    engine::Button& video = captionButton(panel, "SpinAdsButton", {300.0f, 90.0f}, {0.0f, -420.0f}, "SPIN (VIDEO)");
    video.onClick.addStored(target, "SpinBtn", true);
    spin.btSpinAds = &video.gameObject();
    // The claim pair shares the row of the spin buttons: this one spans -295 to -45 and overlaps
    // their -150 to 150, so the two sets are not meant to be shown together.
    engine::Button& claim = captionButton(panel, "ClaimButton", {250.0f, 90.0f}, {-170.0f, -420.0f}, "CLAIM");
    claim.onClick.addStored(target, "ClickClaim");
    spin.btClaim = &claim.gameObject();
    engine::Button& doubled = captionButton(panel, "ClaimX2Button", {250.0f, 90.0f}, {170.0f, -420.0f}, "CLAIM X2");
    doubled.onClick.addStored(target, "ClickClaimx2");
    spin.btClaimx2 = &doubled.gameObject();

    // Added after the buttons so that it lies over them; moved before them, it would no longer
    // cover them.
    engine::GameObject& blocker = box(panel, "Block", {900.0f, 900.0f});
    blocker.addComponent<engine::Image>();  // catches every touch while the wheel turns
    spin.block = &blocker;

    engine::GameObject& coins = box(panel, "Coins", {900.0f, 900.0f});
    for (int i = 0; i < kSpinCoins; ++i) {
        engine::GameObject& coinObject = box(coins, "Coin", {40.0f, 40.0f});
        Game::CoinMoving& coin = coinObject.addComponent<Game::CoinMoving>();
        coin.thisImage = &coinObject.addComponent<engine::Image>();
        coin.thisImage->raycastTarget = false;
        // All coins share one middle point, the transform of their common parent.
        coin.listMiddleTaget.push_back(&coins.transform());
        coinObject.setActive(false);
        spin.coinEffect.push_back(&coin);
    }

    // With active false the whole panel stays asleep, and the caller has to switch on the root
    // object, not the panel box that holds the returned control.
    root.setActive(active);
    return spin;
}

}  // namespace content::rewards
