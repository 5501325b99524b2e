// A new game forgets the main vehicle of the garage.
#include "foundation/profile/NewGameReset.hpp"
#include "vehicles/GarageManager.hpp"

namespace Game {
namespace {

[[maybe_unused]] const bool registered =
    NewGameReset::Register(NewGameResetStep::Garage, &GarageManager::ClearGarageInfo);

}  // namespace
}  // namespace Game
