/*
 * Looks up the default transition's template by its configured name at each call; Preload triggers
 * the loader's set-up by asking for the instance.
 */
#include "foundation/scenes/LoadSceneSettings.hpp"

#include "foundation/common/LoadSource.hpp"
#include "foundation/scenes/LoadSceneManager.hpp"

namespace KX_Library::Common {

engine::GameObject* LoadSceneSettings::LoadSceneAnimDefault() const {
    if (loadSceneAnimDefault.empty()) return nullptr;
    return LoadSource::LoadObject<engine::GameObject>(loadSceneAnimDefault);
}

void LoadSceneSettings::Preload() { (void)LoadSceneManager::Instance(); }

}  // namespace KX_Library::Common
