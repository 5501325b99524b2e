#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace KX_Library::Common {

// Typed assets from the application's resources by path (a resource path
// without extension, such as "Load scene settings"), plus the editor-time
// asset queries of the library, which find nothing in the application.
class LoadSource {
public:
    // A list of sprites; kept for data that names one.
    struct SpriteArr {
        std::vector<std::shared_ptr<engine::Sprite>> spriteArr;
    };

    // The asset of type T stored under `path`, or nullptr when there is none:
    //  - a settings asset (a SettingsAsset record) is read from "<path>.json" on
    //    first use and shared afterwards; a missing file logs a warning, a file
    //    that is not a JSON object an error;
    //  - an object template (GameObject) is the registered template of that name;
    //    a missing one is not logged (the caller decides).
    // Without a running engine: an error log and nullptr.
    template <class T>
    static T* LoadObject(std::string_view path) {
        engine::Engine* engine = engine::Engine::currentOrNull();
        if (!engine) {
            engine::log::error("LoadSource.LoadObject: no engine is running, so '" + std::string(path) +
                               "' cannot be loaded");
            return nullptr;
        }
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return engine->world().templateObject(path);
        } else {
            static_assert(std::derived_from<T, engine::SettingsAsset>,
                          "LoadObject loads settings assets and object templates");
            return engine->resources().load<T>(path);
        }
    }

    // Editor-time queries: nothing in the application.
    static engine::Object* LoadAssetAtPath(std::string_view) { return nullptr; }
    static std::vector<engine::Object*> LoadAllAssetAtPath(std::string_view) { return {}; }
    static int NumberItem(std::string_view) { return 0; }
    static int NumberItem(std::string_view, std::string_view) { return 0; }
    static std::vector<std::string> NumberItemName(std::string_view) { return {}; }
    static std::vector<std::shared_ptr<engine::Sprite>> LoadSpriteSheet(std::string_view) { return {}; }
};

}  // namespace KX_Library::Common
