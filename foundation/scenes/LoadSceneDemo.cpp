/*
 * Checks the L key each frame and asks the shared scene loader for an animated load, where the
 * null prefab selects the default transition.
 */
#include "foundation/scenes/LoadSceneDemo.hpp"

#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "foundation/scenes/LoadSceneManager.hpp"

ENGINE_REGISTER_TYPE(KX_Library::Common::LoadSceneDemo, "KX_Library.Common.LoadSceneDemo", engine::Behaviour) {}

namespace KX_Library::Common {

void LoadSceneDemo::onUpdate() {
    if (!engine::Engine::current().input().getKeyDown(engine::KeyCode::L)) return;
    // Without a loader the key press does nothing more.
    if (LoadSceneManager* loader = LoadSceneManager::Instance())
        loader->LoadScene(sceneName, nullptr, {}, LoadType::LoadSceneAnim);
}

}  // namespace KX_Library::Common
