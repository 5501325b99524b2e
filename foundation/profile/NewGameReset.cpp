/*
 * Keeps one action per reset step in a table indexed by the step's number and runs them in that
 * order. Owners fill the table through Register during static initialisation, as the two
 * registrations here do, and ClearBaseProfileWithoutSystemSettings later triggers the run.
 */
#include "foundation/profile/NewGameReset.hpp"

#include <array>
#include <cstddef>

#include "foundation/profile/BaseProfile.hpp"
#include "foundation/time/DataMaster.hpp"

namespace Game {
namespace {

constexpr std::size_t kStepCount = static_cast<std::size_t>(NewGameResetStep::Count);

// Constant-initialised, so registrations made while other sources initialise
// their statics always find it ready.
constinit std::array<NewGameReset::Action, kStepCount> actions{};

std::size_t indexOf(NewGameResetStep step) { return static_cast<std::size_t>(step); }

// The foundation's own progress.
[[maybe_unused]] const bool trainingRegistered =
    NewGameReset::Register(NewGameResetStep::Training, [] { BaseProfile::ClearValue("SkipTraining"); });
[[maybe_unused]] const bool propertyTimesRegistered =
    NewGameReset::Register(NewGameResetStep::PropertyTimes, &DataMaster::DeleteAllPropertys);

}  // namespace

bool NewGameReset::Register(NewGameResetStep step, Action action) {
    // Count and anything beyond it, or a negative value wrapped to a huge index, is ignored.
    if (indexOf(step) < kStepCount) actions[indexOf(step)] = action;
    return true;
}

bool NewGameReset::IsRegistered(NewGameResetStep step) {
    return indexOf(step) < kStepCount && actions[indexOf(step)] != nullptr;
}

void NewGameReset::Run() {
    for (Action action : actions)
        if (action) action();
}

// Nothing here filters out the system settings: they survive only while no registered action
// deletes them.
void BaseProfile::ClearBaseProfileWithoutSystemSettings() { NewGameReset::Run(); }

}  // namespace Game
