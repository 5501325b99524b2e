#pragma once
// The weapon templates of the game, one per kind of weapon the hero can hold:
// the fists, a knife, a pistol, an assault rifle, a shotgun, a laser gun, the
// minigun and the fire eyes. Each has a "Muzzle" child (the firearms) or one
// damage trigger per swing (the melee weapons), its ammunition kind and its
// tuning; the laser and the fire eyes draw their beams from the "LaserBeam"
// line template. A holder takes them from the pools by these names.
#include <string_view>

namespace engine {
class GameObject;
}

namespace content::weapons {

inline constexpr std::string_view kFists = "Fists";
inline constexpr std::string_view kKnife = "Knife";
inline constexpr std::string_view kPistol = "Pistol";
inline constexpr std::string_view kRifle = "AssaultRifle";
inline constexpr std::string_view kShotgun = "Shotgun";
inline constexpr std::string_view kLaser = "Lasergun";
inline constexpr std::string_view kMinigun = "Minigun";
inline constexpr std::string_view kFireEyes = "FireEyes";
inline constexpr std::string_view kRocketLauncher = "RocketLauncher";
inline constexpr std::string_view kGrenadeLauncher = "GrenadeLauncher";
inline constexpr std::string_view kLaserBeam = "LaserBeam";

// Every weapon template above, in slot order of a full armoury.
inline constexpr std::string_view kAllWeapons[] = {kFists, kKnife,   kPistol,   kRifle,          kShotgun,
                                                   kLaser, kMinigun, kFireEyes, kRocketLauncher, kGrenadeLauncher};

// Gives a body the player's weapon holder: slots None (the fists, built in
// place under the right hand's placeholder), Melee, Additional, Main, Heavy
// and Universal, each hanging on `hand`. The holder still needs its
// Initialization by the body's set-up.
void addWeaponHolder(engine::GameObject& body, engine::GameObject& hand);

}  // namespace content::weapons
