/*
 * Prepares the debug overlay when it wakes and fills in the remote texts once they are fetched.
 * onWake claims the shared instance if it is free, reads the build kind and, in a development
 * build, writes placeholders and local settings, resets the sub-panels and subscribes
 * ShowRemoteTexts to the fetch event. In other builds it hides the canvas and stops before any of
 * that.
 */
#include "services/debug/DebugManager.hpp"

#include <charconv>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/io/Json.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "services/RemoteConfig.hpp"
#include "services/config/NetConfigsSO.hpp"

ENGINE_REGISTER_TYPE(Game::DebugManager, "Game.DebugManager", engine::Behaviour) {
    t.method("ShowDebugPanel", &Game::DebugManager::ShowDebugPanel);
}

namespace Game {
namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.get()) o->setActive(value);
}

// Gives the shortest text that reads back as the same float, so 5.0f becomes "5" and 0.5f becomes
// "0.5". The buffer is not null-terminated, hence the string built from the range.
std::string floatText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("NaN");
}

// The text indented as JSON; a text that is not JSON is shown as it stands.
std::string indented(const std::string& text) {
    const engine::JsonParseResult parsed = engine::tryParseJson(text);
    return parsed ? engine::prettyJson(*parsed.value) : text;
}

}  // namespace

// Stays false until an overlay has woken, so IsDebug says no before then.
bool DebugManager::isDebug = false;

DebugManager* DebugManager::Ins() { return instance.get(); }

// The flag is static and outlives the overlay, so a live instance is required as well.
bool DebugManager::IsDebug() { return isDebug && instance.alive(); }

void DebugManager::onWake() {
    // A later overlay does not replace a living first one, but it still runs the rest of this
    // method on its own widgets.
    if (!instance.alive()) {
        instance.set(*this);
        // The overlay follows the whole run, across scene loads.
        if (!gameObject().transform().parent()) engine::Engine::current().world().markPersistent(gameObject());
    }
    const engine::AppInfo& app = engine::Engine::current().app();
    isDebug = app.isDevelopmentBuild();
    engine::log::info(std::string("NET debug: ") + (isDebug ? "True" : "False"), this);
    if (!isDebug) {
        setActive(debugCanvas, false);
        // Leaving here also skips the subscription below, so the remote texts are never written in
        // such a build.
        return;
    }
    SetDebugText(versionText, "VER: " + app.version());
    setActive(debugCanvas, true);
    setActive(openDebugBtn, true);
    // The canvas and its button are on, but the panel stays closed until ShowDebugPanel(true).
    setActive(debugPanel, false);
    for (const engine::Ref<engine::Text>* line : {&adsConfigText, &customConfigText, &dataNetworkText})
        SetDebugText(*line, "LOADING ...");
    // With the ad enabled and a wait of 5 the text is the heading, a blank line, "Enable: True",
    // "Wait time: 5" and the unit id, each on its own line. Without settings only the heading
    // remains.
    std::string appOpenLines = "APP OPEN\n";
    if (const NetConfigsSO* settings = NetConfigsSO::Ins()) {
        appOpenLines += std::string("\nEnable: ") + (settings->useAppOpenAd ? "True" : "False");
        appOpenLines += "\nWait time: " + floatText(settings->waitAppOpenTimer);
        appOpenLines += "\n" + settings->appOpenIdAndroid;
    }
    SetDebugText(localNetText, appOpenLines);
    if (DebugBannerManager* panel = banner.get()) panel->Init();
    for (const engine::Ref<DebugFullScreenAdsManager>* panel : {&interstitial, &reward, &appOpen})
        if (DebugFullScreenAdsManager* p = panel->get()) p->Init();
    if (DebugNativeManager* panel = native.get()) panel->Init();
    RemoteConfig::OnFetchComplete().add(*this, &DebugManager::ShowRemoteTexts);
}

void DebugManager::ShowRemoteTexts() {
    const RemoteConfig* config = RemoteConfig::Ins();
    // Without a configuration the three lines keep the text they had, "LOADING ..." at first.
    if (!config) return;
    SetDebugText(adsConfigText, indented(config->ads_config));
    SetDebugText(customConfigText, indented(config->custom_config));
    SetDebugText(dataNetworkText, indented(config->data_network));
}

void DebugManager::UpdateRemoteStatusText(std::string_view text) {
    if (!isDebug) return;
    SetDebugText(remoteStatusText, "REMOTE STT: " + std::string(text));
}

void DebugManager::ShowDebugPanel(bool value) { setActive(debugPanel, value); }

}  // namespace Game
