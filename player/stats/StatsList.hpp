/*
 * Numbers the player's stats and turns each number into the text that serves as its profile key.
 * The enum values double as indexes into the name table, so the enum, the count and the table have
 * to change together.
 */
#pragma once
#include <array>
#include <string_view>

namespace Game {

// The player's 23 upgradable stats. Each name is also the profile key of the
// stat's upgrade level; weapons, vehicles and abilities read their multipliers
// by these names.
enum class StatsList : int {
    // Lies outside the index range, so a loop from 0 to kStatsListCount does not visit it.
    none = -1,
    // Values run from 0 without gaps, since StatName indexes its table with them and the new-game
    // reset casts a running int to this type.
    Health = 0,
    HealthRegeneration = 1,
    Stamina = 2,
    StaminaRegeneration = 3,
    DrivingMaxSpeed = 4,
    CarAcceleration = 5,
    MeleeWeaponDamage = 6,
    MeleeWeaponAttackSpeed = 7,
    ScatterBullets = 8,
    SpecialWeaponDamage = 9,
    SpecialWeaponStaminaCost = 10,
    SuperFlySpeedMult = 11,
    SuperFlySprintStaminaCost = 12,
    ExplosionDamageMult = 13,
    ExplosionForceMult = 14,
    BulletsDefence = 15,
    EnergyDefence = 16,
    ExplosionsDefence = 17,
    SpecialStat1 = 18,
    SpecialStat2 = 19,
    SpecialStat3 = 20,
    HealthPickupChance = 21,
    BodyArmorPickupChance = 22,
};

// One more than the highest value above. A stat added as 23 needs 24 here and a 24th name below;
// if only the count is raised, the table still compiles, with an empty last name.
inline constexpr int kStatsListCount = 23;

// The member name ("Health", ...); "none" for none, "" for a number that names no member.
constexpr std::string_view StatName(StatsList stat) {
    // The position is the enum value: ScatterBullets is 8 and so stands ninth. Changing a text
    // changes the profile key too, and a level stored under the old text is then no longer found
    // and reads as 0.
    constexpr std::array<std::string_view, kStatsListCount> names = {"Health",
                                                                     "HealthRegeneration",
                                                                     "Stamina",
                                                                     "StaminaRegeneration",
                                                                     "DrivingMaxSpeed",
                                                                     "CarAcceleration",
                                                                     "MeleeWeaponDamage",
                                                                     "MeleeWeaponAttackSpeed",
                                                                     "ScatterBullets",
                                                                     "SpecialWeaponDamage",
                                                                     "SpecialWeaponStaminaCost",
                                                                     "SuperFlySpeedMult",
                                                                     "SuperFlySprintStaminaCost",
                                                                     "ExplosionDamageMult",
                                                                     "ExplosionForceMult",
                                                                     "BulletsDefence",
                                                                     "EnergyDefence",
                                                                     "ExplosionsDefence",
                                                                     "SpecialStat1",
                                                                     "SpecialStat2",
                                                                     "SpecialStat3",
                                                                     "HealthPickupChance",
                                                                     "BodyArmorPickupChance"};
    const int i = static_cast<int>(stat);
    // Tested before the range check, which would otherwise turn none into an empty name.
    if (i == -1) return "none";
    // Keeps the index inside the table for numbers cast from elsewhere: 22 still gives
    // "BodyArmorPickupChance", 23 gives the empty name.
    if (i < 0 || i >= kStatsListCount) return "";
    return names[static_cast<std::size_t>(i)];
}

}  // namespace Game
