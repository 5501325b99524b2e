#pragma once
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game {

class CameraMode;
class HitEntity;
class Player;
class PlayerActionController;
class PlayerSetuperHelper;

// The scene's holder of the current hero body and its parts; everything that
// asks for the current player asks here. The hero can be switched to another
// body (each with its own set-up record) and back to the default body found
// in the scene when the manager woke. It also answers line-of-sight questions
// about the player for shooters.
class PlayerManager : public engine::Behaviour {
public:
    using AnimationControllerType = Character::CharacterController::AnimationController;

    // Layers that block the line of sight to the player.
    engine::LayerMask PlayerSignlineMask;
    // Default length of the line-of-sight test.
    float PlayerSignlineRadius = 50.0f;
    // The current body and its parts.
    engine::Ref<Game::Player> Player;
    engine::Ref<AnimationControllerType> AnimationController;
    engine::Ref<PlayerActionController> CurrentActionController;
    engine::Ref<engine::GameObject> defaultPlayerInstance;
    engine::Ref<PlayerSetuperHelper> defaultHelper;
    engine::Ref<engine::GameObject> defaultRagdollInstance;
    engine::Ref<engine::GameObject> currPlayerInstance;
    engine::Ref<engine::GameObject> playerRagdollInstance;
    // The camera's start mode when the default body was taken; the start mode
    // again when the hero goes back to the default body.
    engine::Ref<CameraMode> defaulCameraMode;

    // Binds the scene's managers and on-screen controls to a body that has
    // just become current: (its set-up record, the default body's set-up
    // record). Installed by the interface's player set-up tool; empty where
    // no interface is linked in, and then a body change binds nothing.
    using BodyBinding = void (*)(PlayerSetuperHelper& setup, PlayerSetuperHelper& defaultSetup);
    static inline BodyBinding BindBody = nullptr;

    // The cached manager; when none is cached, the first one found in the
    // scene is cached and returned (nullptr when there is none).
    static PlayerManager* Instance();

    // The default body's parts, set when the default body is taken.
    engine::Ref<Game::Player> DefaulPlayer() const { return defaultPlayer; }
    engine::Ref<AnimationControllerType> DefaulAnimationController() const { return defaultAnimationController; }
    engine::Ref<PlayerActionController> DefaultActionController() const { return defaultActionController; }

    // Becomes the instance, then takes the default body.
    void onWake() override;
    // The first Player of the scene becomes the default and current body with
    // its parts; the hero's ragdoll is made from its template once (and kept
    // inactive); the body's set-up record is kept and its initialiser run.
    void SetDefualtPlayer();
    // The default body's set-up record, taking the default body first when needed.
    PlayerSetuperHelper* GetDefaultHelper();
    // The hero's ragdoll, made from the current body's template on first use
    // (nullptr without a body or a template).
    engine::GameObject* PlayerRagdoll();
    // What enemies should aim at: while the player is in a vehicle, the
    // vehicle's driver status; else, while a ragdoll lies, the first
    // damageable thing in it when there is one; else the player.
    HitEntity* PlayerAsTarget() const;
    bool PlayerIsDefault() const;
    bool IsOriginalPlayer() const;
    // A vehicle enter or exit animation plays.
    bool IsGettingInOrOut() const;

    // True when nothing on PlayerSignlineMask lies on the line from the
    // player's position to the target's.
    bool OnPlayerSignline(const engine::Transform& target) const;
    // The next form with PlayerSignlineRadius.
    bool OnPlayerSignline(const HitEntity& target) const;
    // A ray from the player's shoot point toward the target's (each the
    // entity's position shifted by its shoot offset along its own axes), as
    // long as their distance but at most maxDistance: true when it hits nothing.
    bool OnPlayerSignline(const HitEntity& target, float maxDistance) const;

    // Replaces the current body by a new instance of the template at the same
    // place: a lying ragdoll is ended first; a switched body is destroyed
    // (the shot effects taken off it), the default one only deactivated; the
    // new body gets its own ragdoll and is set up; the camera takes its start
    // mode and collision set; the quest arrow is refreshed and the default
    // body's kick reset.
    void SwitchPlayer(const engine::GameObject& bodyTemplate);
    // Back to the default body at the switched body's place and facing, with
    // the camera's start mode and collision set of the scene's start, the
    // quest arrow refreshed and the default body's kick reset; nothing when
    // the default body is current.
    void ResetPlayer();

private:
    // Takes the set-up record's parts as the current ones.
    void takeParts(engine::GameObject& body);
    // A ragdoll made from the body's template, inactive; nullptr without one.
    engine::GameObject* makeRagdoll(const Game::Player& body);
    // Hands the body's and the default body's set-up records to BindBody.
    void bindBody(PlayerSetuperHelper* helper);
    // Runs the initialiser of the set-up record (warning without one).
    void runInitializer(PlayerSetuperHelper* helper, engine::GameObject& body);
    // What ends before the current body is replaced: a lying ragdoll.
    void leaveCurrentBody();
    // The camera's start mode (none: left as it is) and collision set, then
    // the camera mode reset.
    void setUpCamera(CameraMode* startMode, std::string_view collisionSet);
    // The quest arrow refreshed and the default body's kick ended.
    void afterBodyChange();

    engine::Ref<Game::Player> defaultPlayer;
    engine::Ref<AnimationControllerType> defaultAnimationController;
    engine::Ref<PlayerActionController> defaultActionController;
    static engine::Ref<PlayerManager> instance;
};

}  // namespace Game
