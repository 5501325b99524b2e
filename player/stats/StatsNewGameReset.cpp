// A new game forgets the stored upgrade level of every stat.
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/profile/NewGameReset.hpp"
#include "player/stats/StatsList.hpp"

namespace Game {
namespace {

void clearStatLevels() {
    BaseProfile::ClearValue(StatName(StatsList::none));
    for (int stat = 0; stat < kStatsListCount; ++stat) BaseProfile::ClearValue(StatName(static_cast<StatsList>(stat)));
}

[[maybe_unused]] const bool registered = NewGameReset::Register(NewGameResetStep::StatLevels, &clearStatLevels);

}  // namespace
}  // namespace Game
