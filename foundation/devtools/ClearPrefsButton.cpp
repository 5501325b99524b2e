#include "foundation/devtools/ClearPrefsButton.hpp"

#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"

ENGINE_REGISTER_TYPE(Game::ClearPrefsButton, "Game.ClearPrefsButton", engine::Behaviour) {
    t.method("Click", &Game::ClearPrefsButton::Click);
}

namespace Game {

void ClearPrefsButton::Click() {
    engine::Preferences& prefs = engine::Engine::current().prefs();
    prefs.clearAll();
    prefs.flush();
}

}  // namespace Game
