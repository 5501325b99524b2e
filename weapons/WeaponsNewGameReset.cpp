// A new game forgets the stored entry of every weapon name.
#include "foundation/common/EnumDescription.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/profile/NewGameReset.hpp"
#include "player/damage/WeaponNameList.hpp"

namespace Game {
namespace {

void clearWeaponEntries() {
    for (const auto& member : DescribeEnum(WeaponNameList{}).members) BaseProfile::ClearValue(member.name);
}

[[maybe_unused]] const bool registered = NewGameReset::Register(NewGameResetStep::WeaponEntries, &clearWeaponEntries);

}  // namespace
}  // namespace Game
