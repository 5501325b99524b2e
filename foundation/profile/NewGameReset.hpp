#pragma once

namespace Game {

// The steps of the new-game reset, in the order they run. Each subsystem that
// owns stored progress registers the action of its step at start-up, so the
// profile never has to know the classes that own the progress.
enum class NewGameResetStep : int {
    StatLevels = 0,    // the stored upgrade level of every stat
    WeaponEntries,     // the stored entry of every weapon name
    QuestState,        // the quest status and the quest arrow
    Training,          // "SkipTraining"
    BoughtItems,       // the bought-item lists (money and gems)
    Loadout,           // the equipped items
    FactionRelations,  // the player's relation to each faction
    PlayerCounters,    // money, gems, experience, levels and totals
    Garage,            // the main vehicle
    PropertyTimes,     // the income times of bought properties
    Count
};

class NewGameReset {
public:
    using Action = void (*)();

    // Makes `action` the action of `step`. Returns true, so that a
    // registration can initialise a static constant in the owner's source.
    // A second registration of a step replaces the first.
    static bool Register(NewGameResetStep step, Action action);

    // Whether a step has an action.
    static bool IsRegistered(NewGameResetStep step);

    // Runs every registered action once, in step order; steps nobody
    // registered (their subsystem is not linked in) are skipped.
    static void Run();
};

}  // namespace Game
