#pragma once
#include "weapons/AmmoTypes.hpp"

namespace Game {

class JointAmmoContainer;

// The HUD's ammunition counter follows the shared reserves: when a reserve
// changes outside the weapon (a pickup, a purchase), the holder of the hero's
// current body refreshes its ammunition text, provided the firearm in hand
// draws on that reserve. Nothing without a hero, a holder or a firearm in hand.
void RefreshPlayersAmmoText(AmmoTypes type);
void RefreshPlayersAmmoText(const JointAmmoContainer& container);

}  // namespace Game
