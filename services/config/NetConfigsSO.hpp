#pragma once
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Ref.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace Game {

// The services library's settings asset ("Configs SO" among the resources):
// debug switches, the second ad network's app-open settings and the default
// texts of the three remote configuration keys. The default texts are JSON
// texts held as strings; every identifier in them is a setting of the build.
class NetConfigsSO : public engine::SettingsAsset {
public:
    static constexpr const char* AssetName = "Configs SO";

    // The asset, loaded on first use and again whenever the loaded one is gone
    // (a new engine); nullptr, logged by the loader, when the resource is missing.
    static NetConfigsSO* Ins();

    bool debuggable = false;           // the engine's log is on for the whole application
    bool analyticsDebuggable = false;  // every analytics event is also written to the log
    bool useAppOpenAd = false;         // the second network's app-open ad is shown at start
    float waitAppOpenTimer = 0.0f;     // seconds the start waits for that ad
    std::string appOpenIdAndroid;
    std::string appOpenIdIOS;  // for another platform; never read
    bool isUseCollapByDefault = true;
    std::string dataNetworkAndroid;
    std::string adsConfigsAndroid;
    std::string customConfigsAndroid;
    std::string dataNetworkIOS;  // for another platform; never read
    std::string adsConfigsIOS;
    std::string customConfigsIOS;

    float WaitAppOpenTimer() const { return waitAppOpenTimer; }
    const std::string& AppOpenId() const { return appOpenIdAndroid; }
    const std::string& DataNetworkDefault() const { return dataNetworkAndroid; }
    const std::string& AdsConfigsDefault() const { return adsConfigsAndroid; }
    const std::string& CustomConfigsDefault() const { return customConfigsAndroid; }

    static constexpr auto fields() {
        return std::tuple{
            ENGINE_FIELD(NetConfigsSO, debuggable),           ENGINE_FIELD(NetConfigsSO, analyticsDebuggable),
            ENGINE_FIELD(NetConfigsSO, useAppOpenAd),         ENGINE_FIELD(NetConfigsSO, waitAppOpenTimer),
            ENGINE_FIELD(NetConfigsSO, appOpenIdAndroid),     ENGINE_FIELD(NetConfigsSO, appOpenIdIOS),
            ENGINE_FIELD(NetConfigsSO, isUseCollapByDefault), ENGINE_FIELD(NetConfigsSO, dataNetworkAndroid),
            ENGINE_FIELD(NetConfigsSO, adsConfigsAndroid),    ENGINE_FIELD(NetConfigsSO, customConfigsAndroid),
            ENGINE_FIELD(NetConfigsSO, dataNetworkIOS),       ENGINE_FIELD(NetConfigsSO, adsConfigsIOS),
            ENGINE_FIELD(NetConfigsSO, customConfigsIOS)};
    }

private:
    static engine::Ref<NetConfigsSO> loaded;
};

}  // namespace Game
