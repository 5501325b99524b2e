#include "services/RemoteConfig.hpp"

#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"

namespace Game {

engine::Ref<RemoteConfig> RemoteConfig::instance;

RemoteConfig* RemoteConfig::Ins() { return instance.get(); }

engine::Event<>& RemoteConfig::OnFetchComplete() {
    static engine::Event<> event;
    return event;
}

void RemoteConfig::onWake() { instance = engine::Ref<RemoteConfig>(this); }

void RemoteConfig::RefrectProperties(const RemoteValues& current) {
    data_network = current.dataNetwork;
    ads_config = current.adsConfig;
    custom_config = current.customConfig;
    SaveData();
    isDataFetched = true;
    OnFetchComplete().raise();
}

void RemoteConfig::SaveData() const {
    engine::Preferences& prefs = engine::Engine::current().prefs();
    prefs.setString(DataNetworkKey, data_network);
    prefs.setString(AdsConfigKey, ads_config);
    prefs.setString(CustomConfigKey, custom_config);
    prefs.flush();
}

std::optional<std::string> RemoteConfig::CachedText(std::string_view key) {
    engine::Preferences& prefs = engine::Engine::current().prefs();
    if (!prefs.has(key)) return std::nullopt;
    return prefs.getString(key);
}

}  // namespace Game
