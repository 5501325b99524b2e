/*
 * Builds the service interfaces in code: the privacy policy scene, the menu's consent, rating and
 * cross promotion panels, the debug overlay, the rewarded promotion and the notification texts.
 * The privacy scene is registered under its name during static initialisation, while the other
 * parts are added by callers to a scene or canvas they already have. The pattern is the same for
 * the interactive ones: add the component that runs the panel, create its children, store
 * references to them in its fields and bind buttons to its methods by name. Small local helpers
 * create the full-screen panels, labels, buttons and debug text lines.
 */
#include "content/services/ServicesScreens.hpp"

#include <memory>
#include <string>

#include "engine/core/TypeRegistry.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "services/consent/DevicesRestrictor.hpp"
#include "services/consent/PrivacyPolicyManager.hpp"
#include "services/consent/PrivacyViewController.hpp"
#include "services/consent/RateGamePanel.hpp"
#include "services/debug/DebugBannerManager.hpp"
#include "services/debug/DebugFullScreenAdsManager.hpp"
#include "services/debug/DebugManager.hpp"
#include "services/debug/DebugNativeManager.hpp"
#include "services/notifications/NotificationControl.hpp"
#include "services/promo/CrossPromoConfig.hpp"
#include "services/promo/CrossPromotionPanel.hpp"
#include "services/promo/RewardedCrossPromotion.hpp"

namespace content {
namespace {

// The cast is unchecked, so the object must really have a RectTransform; here it is used on
// objects created with `true` as the second argument.
engine::RectTransform& rectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

// A full-screen panel under `parent`.
engine::GameObject& panel(engine::GameObject& parent, const char* name) {
    engine::GameObject& p = parent.createChild(name, true);
    // Opposite corner anchors and a zero size delta make the panel follow its parent's size.
    rectOf(p).setAnchorMin({0.0f, 0.0f});
    rectOf(p).setAnchorMax({1.0f, 1.0f});
    rectOf(p).setSizeDelta({0.0f, 0.0f});
    return p;
}

// Returns the object and not the text; callers that need the text fetch it with get. The label
// ignores touches, so on a button it does not take the press from the face below.
engine::GameObject& label(engine::GameObject& parent, const char* name, const char* text) {
    engine::GameObject& o = parent.createChild(name, true);
    engine::Text& t = o.addComponent<engine::Text>();
    t.text = text;
    t.raycastTarget = false;
    return o;
}

// A button whose click calls `method` of `target`.
engine::GameObject& button(engine::GameObject& parent, const char* name, const char* text, engine::Vec2 at,
                           engine::Component& target, const char* method, engine::CallArg argument = {}) {
    // The size is fixed at 320 by 100, so buttons stacked 150 units apart, such as those at -100
    // and -250, keep a gap of 50.
    engine::GameObject& b = parent.createChild(name, true);
    rectOf(b).setSizeDelta({320.0f, 100.0f});
    rectOf(b).setAnchoredPosition(at);
    engine::Image& face = b.addComponent<engine::Image>();
    engine::Button& click = b.addComponent<engine::Button>();
    click.targetGraphic = &face;
    // The method is found by its name, so the string must follow a rename. The argument is stored
    // with the handler; left at its default it is an empty CallArg, while the debug buttons store
    // true or false.
    click.onClick.addStored(engine::Ref<engine::Component>(&target), method, std::move(argument));
    label(b, "Label", text);
    return b;
}

void buildPrivacyPolicy(engine::Scene& scene) {
    engine::GameObject& ui = scene.createObject("UI", true);
    ui.addComponent<engine::Canvas>();
    // The manager sits on the full-screen panel and not on the canvas, and the three buttons below
    // call it there.
    engine::GameObject& screen = panel(ui, "PrivacyPolicy");
    Game::PrivacyPolicyManager& manager = screen.addComponent<Game::PrivacyPolicyManager>();
    label(screen, "Title", "Privacy policy");
    button(screen, "ShowPolicyButton", "Read the privacy policy", {0.0f, 100.0f}, manager,
           "ShowPrivatePolicyClicked");
    button(screen, "AcceptButton", "Accept", {0.0f, -100.0f}, manager, "AcceptButtonClicked");
    button(screen, "CloseButton", "Close", {0.0f, -250.0f}, manager, "CloseButtonClicked");
}

// The constant exists for its initialiser: it runs before main uses the scene list and ties the
// scene name to the builder. The name has to match the one the scene is loaded by.
const bool registered = engine::SceneBuilders::add("PrivacyPolicy", buildPrivacyPolicy);

// A debug line starts empty and is handed out as a reference, so the owning panel can write into
// it.
engine::Ref<engine::Text> line(engine::GameObject& parent, const char* name) {
    return label(parent, name, "").get<engine::Text>();
}

// Sets the four texts the row types have in common. The impression text is not among them; the
// full-screen panels add it themselves.
void fillRow(Game::DebugUnit0& row, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = parent.createChild(name, true);
    row.statusText = line(o, "Status");
    row.subText = line(o, "Sub");
    row.infoText = line(o, "Info");
    row.totalRevText = line(o, "TotalRev");
}

// Works for a panel type that has these four text fields and a `unit` container whose elements can
// be passed as DebugUnit0. The banner and native panels both use it.
template <class Panel>
Panel& rowsPanel(engine::GameObject& parent, const char* name) {
    engine::GameObject& o = parent.createChild(name, true);
    Panel& panel = o.addComponent<Panel>();
    panel.sourceText = line(o, "Source");
    panel.impressionText = line(o, "Impressions");
    panel.revText = line(o, "Revenue");
    panel.infoText = line(o, "Info");
    // The container's own size decides the number of rows, so the rows follow when the panel type
    // changes it. Names count from 0: Row0, Row1 and so on.
    for (std::size_t i = 0; i < panel.unit.size(); ++i) fillRow(panel.unit[i], o, "Row" + std::to_string(i));
    return panel;
}

// Like rowsPanel, but with a debug line for the panel and an impression text for each row.
Game::DebugFullScreenAdsManager& fullScreenPanel(engine::GameObject& parent, const char* name) {
    engine::GameObject& o = parent.createChild(name, true);
    Game::DebugFullScreenAdsManager& panel = o.addComponent<Game::DebugFullScreenAdsManager>();
    panel.sourceText = line(o, "Source");
    panel.revText = line(o, "Revenue");
    panel.infoText = line(o, "Info");
    panel.impressionText = line(o, "Impressions");
    panel.debugText = line(o, "Debug");
    for (std::size_t i = 0; i < panel.unit.size(); ++i) {
        fillRow(panel.unit[i], o, "Row" + std::to_string(i));
        // This text is a child of the panel object and not of the row: for row 0 it is a sibling
        // of Row0 named Row0Impressions. Switching the row object off would leave it visible.
        panel.unit[i].impressionText = line(o, ("Row" + std::to_string(i) + "Impressions").c_str());
    }
    return panel;
}

}  // namespace

Game::NotificationControl& AddNotificationControl(engine::Scene& scene) {
    Game::NotificationControl& control = scene.createObject("NotificationControl").addComponent<Game::NotificationControl>();
    // Each list can grow or shrink on its own; the first holds three messages, the other two hold
    // two each.
    control.txt8h = {"Good morning, hero! The city needs you.", "Crime never sleeps. Suit up!",
                     "Your daily reward is waiting."};
    control.txt12h = {"Lunch break? Swing through the city!", "New missions are waiting for you."};
    control.txt20h = {"The gangs come out at night. Stop them!", "Evening patrol starts now."};
    return control;
}

// Adds its panels to an existing canvas and returns nothing: what the panels need is stored in
// their components, and the buttons lead back to them.
void AddMenuServicePanels(engine::GameObject& canvas) {
    engine::GameObject& privacy = panel(canvas, "PrivacyView");
    Game::PrivacyViewController& view = privacy.addComponent<Game::PrivacyViewController>();
    // The canvas group is on the same object as the view, so it covers the text and both buttons
    // at once.
    view.m_CanvasGroup = &privacy.addComponent<engine::CanvasGroup>();
    view.m_Link = "https://vantrel.com/privacy-policy/";
    label(privacy, "Text", "Please confirm that you have read our privacy policy.");
    button(privacy, "ConfirmButton", "Confirm", {0.0f, -100.0f}, view, "Confirm");
    button(privacy, "PolicyButton", "Privacy policy", {0.0f, -250.0f}, view, "OpenLink");

    engine::GameObject& rate = panel(canvas, "RateGamePanel");
    Game::RateGamePanel& prompt = rate.addComponent<Game::RateGamePanel>();
    // Same arrangement as the privacy view: one group for the whole prompt, with the close button
    // calling HidePanel on the component.
    prompt.canvasGroup = &rate.addComponent<engine::CanvasGroup>();
    label(rate, "Text", "Do you like the game? Rate it!");
    button(rate, "RateButton", "Rate", {0.0f, -100.0f}, prompt, "OpenLink");
    button(rate, "LaterButton", "Close", {0.0f, -250.0f}, prompt, "HidePanel");

    engine::GameObject& strip = canvas.createChild("CrossPromotionPanel", true);
    // The anchors are left as created, and only the strip's size is set here.
    rectOf(strip).setSizeDelta({0.0f, 160.0f});
    Game::CrossPromotionPanel& promo = strip.addComponent<Game::CrossPromotionPanel>();
    // Icon and text start without content; the promotion component holds the references through
    // which they can be filled.
    promo.imageComponent = &strip.createChild("Icon", true).addComponent<engine::Image>();
    promo.textComponent = label(strip, "Text", "").get<engine::Text>();
    // When the load gives null, promo.config stays as the component created it. Otherwise the
    // handle has a use count of 0 but still tests as true, because it stores the raw pointer;
    // dropping it does not delete the asset.
    engine::Resources& resources = engine::Engine::current().resources();
    // The asset belongs to the resources, which outlive every scene: the
    // panel's handle shares it without owning it.
    if (Game::CrossPromoConfig* config = resources.load<Game::CrossPromoConfig>("CrossPromoConfig"))
        promo.config = std::shared_ptr<Game::CrossPromoConfig>(std::shared_ptr<Game::CrossPromoConfig>(), config);
    // The tap area has an empty caption, so the strip's own icon and text remain what the player
    // sees.
    button(strip, "Tap", "", {0.0f, 0.0f}, promo, "GoToLink");

    engine::GameObject& gate = canvas.createChild("DevicesRestrictor", true);
    // The ad object is a sibling of the gate and not its child, so either can be switched without
    // the other. It starts hidden, and the gate keeps the reference needed to show it.
    engine::GameObject& adObject = canvas.createChild("InGameAdObject", true);
    adObject.setActive(false);
    gate.addComponent<Game::DevicesRestrictor>().inGameAdObject = &adObject;
}

Game::DebugManager& AddDebugOverlay(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject("DebugCanvas", true);
    // Drawn above the other canvases, including the yes/no dialog at 100.
    root.addComponent<engine::Canvas>().sortingOrder = 1000;
    Game::DebugManager& debug = root.addComponent<Game::DebugManager>();
    debug.debugCanvas = &root;
    engine::GameObject& panelObject = panel(root, "DebugPanel");
    // The open button is a child of the root and the close button a child of the panel. Hiding the
    // panel therefore takes the close button along but leaves the way to reopen it. Both call the
    // same method, with true to show and false to hide.
    debug.openDebugBtn = &button(root, "OpenDebugButton", "DEBUG", {0.0f, 0.0f}, debug, "ShowDebugPanel", true);
    button(panelObject, "CloseButton", "X", {0.0f, 0.0f}, debug, "ShowDebugPanel", false);
    debug.debugPanel = &panelObject;
    debug.versionText = line(panelObject, "Version");
    debug.remoteStatusText = line(panelObject, "RemoteStatus");
    debug.adsConfigText = line(panelObject, "AdsConfig");
    debug.customConfigText = line(panelObject, "CustomConfig");
    debug.dataNetworkText = line(panelObject, "DataNetwork");
    debug.localNetText = line(panelObject, "LocalNet");
    // The panels are children of the debug panel and are shown and hidden with it; the manager
    // keeps a pointer to each.
    debug.banner = &rowsPanel<Game::DebugBannerManager>(panelObject, "Banner");
    debug.interstitial = &fullScreenPanel(panelObject, "Interstitial");
    debug.reward = &fullScreenPanel(panelObject, "Reward");
    debug.appOpen = &fullScreenPanel(panelObject, "AppOpen");
    debug.native = &rowsPanel<Game::DebugNativeManager>(panelObject, "Native");
    return debug;
}

Game::RewardedCrossPromotion& AddRewardedCrossPromotion(engine::GameObject& canvas) {
    engine::GameObject& root = canvas.createChild("RewardedCrossPromotion", true);
    Game::RewardedCrossPromotion& promo = root.addComponent<Game::RewardedCrossPromotion>();
    // The amount also stands as plain text in the offer label and in the congratulations below, so
    // a new value has to be changed in all three places.
    promo.rewardCount = 50;
    engine::GameObject& offer = root.createChild("OfferButton", true);
    offer.addComponent<engine::Image>();
    offer.addComponent<engine::Button>();
    label(offer, "Label", "Get 50 gems");
    // The offer starts hidden while its parent, which carries the component, stays active.
    offer.setActive(false);
    engine::GameObject& banner = panel(root, "Banner");
    banner.setActive(false);
    // Nested in the banner, so it is visible only when both are active. With the banner shown and
    // this still off, the player sees the close button alone.
    engine::GameObject& congratulations = panel(banner, "Congratulations");
    label(congratulations, "Text", "Congratulations! 50 gems are yours.");
    congratulations.setActive(false);
    // The close button passes false to ShowBanner, so closing goes through the component instead
    // of switching the object directly.
    button(banner, "CloseButton", "OK", {0.0f, -250.0f}, promo, "ShowBanner", false);
    promo.button = &offer;
    promo.banner = &banner;
    promo.congratulations = &congratulations;
    return promo;
}

}  // namespace content
