/*
 * Keeps one process-wide on/off flag tied to the engine it was set in, and mirrors it into the
 * hero's animator. SetEnabled stamps the flag with the persistent scene of the running engine;
 * IsEnabled accepts it only while that scene is still the current one, so nothing has to clear it
 * between engines.
 */
#include "player/abilities/SuperLandingAbility.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/locomotion/AnimatorParameters.hpp"

namespace Game {
namespace {

// The flag and the engine it was set in, known by that engine's persistent
// scene: another engine reads it as off.
struct Flag {
    bool value = false;
    engine::Ref<engine::Scene> host;
};

Flag& flag() {
    static Flag f;
    return f;
}

engine::Scene* currentHost() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? &e->world().persistentScene() : nullptr;
}

}  // namespace

const int SuperLandingAbility::UseSuperheroLandingsHash =
    engine::Animator::stringToHash(Character::CharacterController::AnimatorParameters::kUseSuperheroLandings);

bool SuperLandingAbility::IsEnabled() {
    const Flag& f = flag();
    // The alive test covers the case without a running engine: currentHost is then null, and an
    // empty host would otherwise compare equal to it.
    return f.value && f.host.get() == currentHost() && f.host.alive();
}

void SuperLandingAbility::SetEnabled(bool value,
                                     Character::CharacterController::AnimationController* animationController) {
    Flag& f = flag();
    f.value = value;
    f.host = engine::Ref<engine::Scene>(currentHost());
    RunAbility(value, animationController);
}

void SuperLandingAbility::RunAbility(bool value,
                                     Character::CharacterController::AnimationController* animationController) {
    if (animationController) animationController->SetAnimation(UseSuperheroLandingsHash, value);
}

}  // namespace Game
