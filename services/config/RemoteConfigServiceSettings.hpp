#pragma once
#include <string>
#include <tuple>

#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace Game {

// Where the remote configuration is fetched from: a settings asset of the build
// ("Remote config service settings" among the resources). The address ships
// empty, so a build without one runs on its cached and shipped texts.
class RemoteConfigServiceSettings : public engine::SettingsAsset {
public:
    static constexpr const char* AssetName = "Remote config service settings";

    // The https address answering a GET with the JSON object of the keys (see
    // WebRemoteConfigService). Plain http is accepted for the loopback host only.
    std::string Url;
    // Seconds a fetch may take before it fails.
    double FetchTimeout = 30.0;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(RemoteConfigServiceSettings, Url),
                          ENGINE_FIELD(RemoteConfigServiceSettings, FetchTimeout)};
    }
};

}  // namespace Game
