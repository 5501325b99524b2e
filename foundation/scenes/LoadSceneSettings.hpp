#pragma once
#include <string>
#include <string_view>
#include <tuple>

#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace engine {
class GameObject;
}

namespace KX_Library::Common {

// The scene loader's settings, a settings asset among the resources.
class LoadSceneSettings : public engine::SettingsAsset {
public:
    static constexpr std::string_view AssetName = "Load scene settings";

    // Sorting order of the loader's canvas.
    int orderInLayer = 0;
    // Name of the object template of the default transition.
    std::string loadSceneAnimDefault;

    int OrderInLayer() const { return orderInLayer; }
    // The default transition's template; nullptr when none is registered under that name.
    engine::GameObject* LoadSceneAnimDefault() const;
    // Sets the loader up now rather than at its first use.
    void Preload();

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(LoadSceneSettings, orderInLayer),
                          ENGINE_FIELD(LoadSceneSettings, loadSceneAnimDefault)};
    }
};

}  // namespace KX_Library::Common
