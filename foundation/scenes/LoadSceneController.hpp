#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/app/Constants.hpp"
#include "foundation/scenes/AsyncSceneLoader.hpp"

namespace Game {

// A delayed scene switch placed on menu and benchmark screens: Load() asks for
// DelayLoad after Delay seconds of scaled time (a delayed call by name, which
// a Delay of 0 still defers, and which outlives disabling or deactivating the
// object; it dies with the object).
class LoadSceneController : public engine::Behaviour {
    ENGINE_TYPE(LoadSceneController)
    Constants::Scenes SceneToLoad = Constants::Scenes::Menu;
    // Applied only on the direct path (no Loader).
    Constants::MenuState MenuState = Constants::MenuState::None;
    engine::Ref<AsyncSceneLoader> Loader;
    float Delay = 0.0f;

    void Load();
    // The switch: through Loader when it is set (MenuState is then not
    // applied); otherwise MenuState is handed to MApplication unless it is
    // None, and the scene is loaded in single mode.
    void DelayLoad();

    void remapReferences(const engine::CloneMap& map) override { Loader = map.map(Loader); }
};

}  // namespace Game
