/*
 * Keeps a cloth switched off for a set number of updates after each enable, using a countdown and
 * a done flag that onEnable() rearms and onUpdate() consumes.
 */
#include "player/visual/CloakResetter.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Cloth.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(Game::CloakResetter, "Game.CloakResetter", engine::Behaviour) {}

namespace Game {

void CloakResetter::remapReferences(const engine::CloneMap& map) { cloak = map.map(cloak); }

void CloakResetter::onStart() {
    if (!cloak) cloak = engine::Ref<engine::Cloth>(gameObject().get<engine::Cloth>());
}

void CloakResetter::onEnable() {
    engine::Cloth* cloth = cloak.get();
    if (!cloth) return;
    cloth->setEnabled(false);
    reseted = false;
    framesToWait = Frames;
}

void CloakResetter::onUpdate() {
    if (reseted) return;
    engine::Cloth* cloth = cloak.get();
    if (!cloth) return;
    // With Frames 3, three updates count down to 0 and the fourth switches the cloth on.
    if (framesToWait > 0) {
        --framesToWait;
        return;
    }
    cloth->setEnabled(true);
    // Ends the work until the next enable.
    reseted = true;
    if (DebugLog) engine::log::info("Cloak reseted", this);
}

}  // namespace Game
