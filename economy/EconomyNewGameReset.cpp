// A new game forgets the bought items, the loadout and the player's counters
// (the counters keep what their own reset keeps).
#include "economy/PlayerInfoManager.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/ShopManager.hpp"
#include "foundation/profile/NewGameReset.hpp"

namespace Game {
namespace {

[[maybe_unused]] const bool boughtItems =
    NewGameReset::Register(NewGameResetStep::BoughtItems, [] { Shop::ShopManager::ClearBI(false); });
[[maybe_unused]] const bool loadout =
    NewGameReset::Register(NewGameResetStep::Loadout, &PlayerStoreProfile::ClearLoadout);
[[maybe_unused]] const bool counters =
    NewGameReset::Register(NewGameResetStep::PlayerCounters, &PlayerInfoManager::ClearPlayerInfo);

}  // namespace
}  // namespace Game
