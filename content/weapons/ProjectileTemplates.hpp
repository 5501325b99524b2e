#pragma once
// The pooled templates of the launchers' ammunition and of the blast they
// arm, by name:
//
// - "Explosion": the common blast (100 within 10 m, force 1000) that throws
//   bodies as ragdolls and pushes vehicles; shielded by static geometry;
//   its visual effect is "ExplosionFx", a particle burst.
// - "Rocket": a straight-flying rocket (no gravity) with a smoke ribbon,
//   50 direct damage and a blast of 150 within 6 m.
// - "Grenade": a falling grenade, 20 direct damage and a blast of 100 within 5 m.
// - "HomingMissile": a code-steered missile rising 2 m ahead of the launcher
//   first, at 25 m/s; its contact sphere stays off until it is clear.
// - "FireGrenade": a falling grenade that leaves "FireArea", a growing damage
//   area (3 m to 5 m, 25 per half second for 6 s) on characters.
#include <string_view>

namespace content::weapons {

inline constexpr std::string_view kExplosionTemplate = "Explosion";
inline constexpr std::string_view kExplosionFxTemplate = "ExplosionFx";
inline constexpr std::string_view kRocketTemplate = "Rocket";
inline constexpr std::string_view kGrenadeTemplate = "Grenade";
inline constexpr std::string_view kHomingMissileTemplate = "HomingMissile";
inline constexpr std::string_view kFireGrenadeTemplate = "FireGrenade";
inline constexpr std::string_view kFireAreaTemplate = "FireArea";

}  // namespace content::weapons
