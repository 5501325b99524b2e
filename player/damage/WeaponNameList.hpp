/*
 * Gives each weapon model a fixed number and a text name, which DescribeEnum ties together in one
 * table. The models from Fists to PlasmaBlades run without a gap from 0 to 25, while the four
 * special entries are negative. A new model therefore needs both an enumerator and a row in the
 * table.
 */
#pragma once
#include "foundation/common/EnumDescription.hpp"

namespace Game {

// The weapon models. Weapons name their model with it, the kill combos count
// kills per model, and the stored profile keeps entries under the member names.
enum class WeaponNameList : int {
    // The negative entries lie outside the range 0 to 25, so a value must be checked before it
    // serves as an array index.
    SuperKick = -11,
    Ability = -10,
    Any = -2,
    // The empty value is -1, not 0: a zero-initialised variable would read as Fists, so fields
    // should be set to None explicitly, as HitEntity does for KilledByAbillity.
    None = -1,
    Fists = 0,
    Baton = 1,
    Bat = 2,
    SmallKnife = 3,
    Crowbar = 4,
    GolfClub = 5,
    Knife = 6,
    Axe = 7,
    Glock = 8,
    Magnum = 9,
    DesertEagle = 10,
    Ak74 = 11,
    M4A1 = 12,
    PKM = 13,
    Shotgun = 14,
    ShortShotgun = 15,
    SPAS = 16,
    Uzi = 17,
    Launcher = 18,
    Blaster = 19,
    Lasergun = 20,
    Railgun = 21,
    FLASH = 22,
    RPG = 23,
    Minigun = 24,
    PlasmaBlades = 25,
};

// The unnamed parameter carries no data; its type alone selects this overload among the
// DescribeEnum functions of the namespace.
constexpr auto DescribeEnum(WeaponNameList) {
    using W = WeaponNameList;
    // The count of 30 is the 4 negative entries plus the 26 from 0 to 25, and must change together
    // with the rows. Each text repeats its member name exactly; since stored profiles use these
    // texts, renaming one would leave existing entries without a match.
    return GlobalComponent::EnumDescription<W, 30>{"Game.WeaponNameList",
                                                   false,
                                                   {{{"SuperKick", W::SuperKick},
                                                     {"Ability", W::Ability},
                                                     {"Any", W::Any},
                                                     {"None", W::None},
                                                     {"Fists", W::Fists},
                                                     {"Baton", W::Baton},
                                                     {"Bat", W::Bat},
                                                     {"SmallKnife", W::SmallKnife},
                                                     {"Crowbar", W::Crowbar},
                                                     {"GolfClub", W::GolfClub},
                                                     {"Knife", W::Knife},
                                                     {"Axe", W::Axe},
                                                     {"Glock", W::Glock},
                                                     {"Magnum", W::Magnum},
                                                     {"DesertEagle", W::DesertEagle},
                                                     {"Ak74", W::Ak74},
                                                     {"M4A1", W::M4A1},
                                                     {"PKM", W::PKM},
                                                     {"Shotgun", W::Shotgun},
                                                     {"ShortShotgun", W::ShortShotgun},
                                                     {"SPAS", W::SPAS},
                                                     {"Uzi", W::Uzi},
                                                     {"Launcher", W::Launcher},
                                                     {"Blaster", W::Blaster},
                                                     {"Lasergun", W::Lasergun},
                                                     {"Railgun", W::Railgun},
                                                     {"FLASH", W::FLASH},
                                                     {"RPG", W::RPG},
                                                     {"Minigun", W::Minigun},
                                                     {"PlasmaBlades", W::PlasmaBlades}}}};
}

}  // namespace Game
