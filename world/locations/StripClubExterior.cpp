/*
 * Subscribes to the entrance trigger at start and, when it fires, hands itself and its settings
 * asset to LocationsManager, which later asks it for the exit point.
 */
#include "world/locations/StripClubExterior.hpp"

#include "engine/scene/Transform.hpp"
#include "player/body/PlayerDetector.hpp"
#include "world/locations/LocationInfo.hpp"
#include "world/locations/LocationsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::StripClubExterior, "Game.StripClubExterior", engine::Behaviour) {
    t.method("OnPlayerEnter", &Game::StripClubExterior::OnPlayerEnter);
}

void StripClubExterior::remapReferences(const engine::CloneMap& map) {
    triggerPoint = map.map(triggerPoint);
    exitPoint = map.map(exitPoint);
}

void StripClubExterior::onStart() {
    if (auto* entrance = triggerPoint.get()) entrance->onCharacterEnter.add(*this, &StripClubExterior::OnPlayerEnter);
}

void StripClubExterior::OnPlayerEnter() {
    LocationsManager* manager = LocationsManager::Instance();
    // Without an asset there is no scene to name, so nothing starts; triggers during a passage are
    // turned away by the manager.
    if (manager && locationInfo) manager->PlayerTryEnterLocation(*this, *locationInfo);
}

}  // namespace Game
