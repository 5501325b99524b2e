#include "weapons/core/Friendliness.hpp"

#include "city/FactionsManager.hpp"
#include "engine/core/Error.hpp"

namespace Game {

bool FactionIsFriendly(Faction of, Faction to) {
    try {
        return FactionsManager::Instance().GetRelations(of, to) == Relations::Friendly;
    } catch (const engine::Error&) {
        return of != Faction::NoneFaction && of == to;
    }
}

}  // namespace Game
