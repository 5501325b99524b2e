#pragma once
#include <string>
#include <string_view>
#include <tuple>

#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace Game {

// The fixed cipher parameters of AES, kept as a settings asset among the
// resources rather than in the code: the salt of the key derivation and the
// initialisation vector, each 16 printable ASCII characters.
class AESSettings : public engine::SettingsAsset {
public:
    // The resource the settings are loaded from.
    static constexpr std::string_view AssetName = "AES settings";

    std::string SaltKey;
    std::string VIKey;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(AESSettings, SaltKey), ENGINE_FIELD(AESSettings, VIKey)};
    }
};

}  // namespace Game
