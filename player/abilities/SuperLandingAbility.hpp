#pragma once

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game {

// The switch of the superhero landing: while it is on, the hero lands
// without damage and may make a landing explosion, and only collisions with
// big dynamic objects knock him down. The flag belongs to the running engine
// (a new engine starts with it off).
class SuperLandingAbility {
public:
    // The animator's bool "UseSuperheroLandings".
    static const int UseSuperheroLandingsHash;

    static bool IsEnabled();
    // Stores the flag, then RunAbility.
    static void SetEnabled(bool value, Character::CharacterController::AnimationController* animationController);
    // Sets the animator flag of the controller (nothing without one).
    static void RunAbility(bool value, Character::CharacterController::AnimationController* animationController);
};

}  // namespace Game
