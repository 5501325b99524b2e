// A new game forgets the player's relation to every faction.
#include "city/FactionsManager.hpp"
#include "foundation/profile/NewGameReset.hpp"

namespace Game {
namespace {

[[maybe_unused]] const bool registered =
    NewGameReset::Register(NewGameResetStep::FactionRelations, &FactionsManager::ClearPlayerRelations);

}  // namespace
}  // namespace Game
