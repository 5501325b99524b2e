// The new-game reset of the stored profile. It reaches into the subsystems
// that own progress, so it lives apart from the store itself.
#include <string>
#include <vector>

#include "city/FactionsManager.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/ShopManager.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/time/DataMaster.hpp"
#include "player/stats/StatsList.hpp"
#include "quests/QwestProfileList.hpp"
#include "vehicles/GarageManager.hpp"
#include "weapons/WeaponNameList.hpp"

namespace Game {

namespace {

// The keys are the members' own names, so renaming an enum member leaves the value stored under
// its old name behind.
template <class E>
void appendMemberNames(std::vector<std::string>& keys) {
    for (const auto& m : DescribeEnum(E{}).members) keys.emplace_back(m.name);
}

}  // namespace

// Works from a list of keys instead of wiping the store, which is how settings survive. A progress
// key that is no stat, weapon or quest name has to be added by hand, as "SkipTraining" is, or be
// dropped by one of the subsystem calls.
void BaseProfile::ClearBaseProfileWithoutSystemSettings() {
    std::vector<std::string> keys;
    // Added by itself because the loop covers only the values 0 to kStatsListCount - 1.
    keys.emplace_back(StatName(StatsList::none));
    for (int stat = 0; stat < kStatsListCount; ++stat) keys.emplace_back(StatName(static_cast<StatsList>(stat)));
    appendMemberNames<WeaponNameList>(keys);
    appendMemberNames<QwestProfileList>(keys);
    keys.emplace_back("SkipTraining");
    for (const std::string& key : keys) ClearValue(key);

    Shop::ShopManager::ClearBI(false);
    PlayerStoreProfile::ClearLoadout();
    FactionsManager::ClearPlayerRelations();
    PlayerInfoManager::ClearPlayerInfo();
    GarageManager::ClearGarageInfo();
    DataMaster::DeleteAllPropertys();
}

}  // namespace Game
