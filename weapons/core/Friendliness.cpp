#include "weapons/core/Friendliness.hpp"

#include "city/FactionsManager.hpp"

namespace Game {

bool FactionIsFriendly(Faction of, Faction to) {
    // Asked on every aimed frame and every shot: a scene without the service
    // takes the fallback without raising (and building) an error.
    FactionsManager* factions = FactionsManager::Find();
    if (!factions) return of != Faction::NoneFaction && of == to;
    return factions->GetRelations(of, to) == Relations::Friendly;
}

}  // namespace Game
