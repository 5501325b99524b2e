#pragma once
#include <string>
#include <tuple>

#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace Game {

// Where the time service is and how to pass its door: a settings asset of the
// build ("Time service settings" among the resources). Both values ship empty;
// a build that shows property times fills them in. The token is a secret: it is
// sent only over TLS and never logged or shown.
class TimeServiceSettings : public engine::SettingsAsset {
public:
    static constexpr const char* AssetName = "Time service settings";

    // Scheme and host of the service, e.g. "https://time.example.com".
    std::string Host;
    // The service's access token (40 lowercase hexadecimal characters).
    std::string AuthToken;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(TimeServiceSettings, Host), ENGINE_FIELD(TimeServiceSettings, AuthToken)};
    }
};

}  // namespace Game
