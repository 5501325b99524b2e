#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Game {
class DebugManager;
class NotificationControl;
class RewardedCrossPromotion;
}  // namespace Game

namespace content {

// The services library's objects as the scenes carry them.
//
// The "PrivacyPolicy" start-up scene (registered by name) holds the consent
// screen: the policy, accept and close buttons wired to PrivacyPolicyManager.

// The reminder control with the game's reminder texts, on a root object of
// the scene that it keeps across loads.
Game::NotificationControl& AddNotificationControl(engine::Scene& scene);

// The menu's service panels under its canvas: the privacy view, the rating
// prompt, the cross-promotion strip (set by the "CrossPromoConfig" asset) and
// the device gate of the in-game advertising object.
void AddMenuServicePanels(engine::GameObject& canvas);

// The services' debug overlay on its own canvas, which keeps itself across
// loads: the open
// button, and the panel with the version, the remote texts, the app-open
// lines and one sub-panel per ad kind. A release build hides it.
Game::DebugManager& AddDebugOverlay(engine::Scene& scene);

// The rewarded cross-promotion with its offer button and banners under the
// canvas; it asks the offer server as soon as it starts.
Game::RewardedCrossPromotion& AddRewardedCrossPromotion(engine::GameObject& canvas);

}  // namespace content
