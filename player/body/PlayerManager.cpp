/*
 * Keeps the hero's current body and its parts, and swaps that body for another one and back. The
 * first player found in the scene becomes the default; its parts are remembered apart from the
 * current ones, so it can be hidden during a switch and restored later. Both directions follow one
 * path: leave the old body, change the current references, exchange the ragdoll, bind the
 * controls, run the initialiser, set the camera. The references change before the binding and the
 * initialiser, so code reached from there finds the new body. Aim and line-of-sight queries read
 * the same references.
 */
#include "player/body/PlayerManager.hpp"

#include <algorithm>
#include <string>

#include "camera/collision/CameraCollision.hpp"
#include "camera/config/Config.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "city/DriverStatus.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/actions/PlayerActionController.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerInitializer.hpp"
#include "player/body/PlayerSetuperHelper.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "quests/GameEventManager.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "weapons/holder/WeaponManager.hpp"

namespace Game {

engine::Ref<PlayerManager> PlayerManager::instance;

namespace {

engine::World& sceneWorld() { return engine::Engine::current().world(); }

// The entity's shoot point: its position shifted along its own axes by the
// shoot offset as read (already in world axes).
engine::Vec3 shootPoint(const HitEntity& entity) {
    const engine::Transform& t = entity.transform();
    const engine::Vec3 o = entity.NPCShootVectorOffset();
    return t.position() + t.up() * o.y + t.right() * o.x + t.forward() * o.z;
}

}  // namespace

// A search that finds nothing leaves the cache empty, so the next call searches the scene again.
PlayerManager* PlayerManager::Instance() {
    if (PlayerManager* live = instance.get()) return live;
    PlayerManager* found = sceneWorld().findFirst<PlayerManager>();
    instance = engine::Ref<PlayerManager>(found);
    return found;
}

void PlayerManager::onWake() {
    // Set before the default body is taken: its initialiser runs inside that call, and code
    // reached from there gets this manager without a scene search. A manager that wakes later
    // replaces an earlier one.
    instance = engine::Ref<PlayerManager>(this);
    SetDefualtPlayer();
}

void PlayerManager::takeParts(engine::GameObject& body) {
    currPlayerInstance = engine::Ref<engine::GameObject>(&body);
    // The action controller comes from the body itself in both cases below; the set-up record has
    // no field for it.
    CurrentActionController = engine::Ref<PlayerActionController>(body.get<PlayerActionController>());
    const PlayerSetuperHelper* helper = body.get<PlayerSetuperHelper>();
    // The record counts only when it names a player. The animation controller is then taken from
    // it as well, even if that field is empty; the two sources are not mixed.
    if (helper && helper->PlayerScript) {
        Player = helper->PlayerScript;
        AnimationController = helper->AnimationController;
    } else {
        engine::log::warning("PlayerManager: the body " + std::string(body.name()) +
                                 " has no set-up record naming its player; its own parts are taken",
                             this);
        Player = engine::Ref<Game::Player>(body.get<Game::Player>());
        AnimationController = engine::Ref<AnimationControllerType>(body.get<AnimationControllerType>());
    }
}

// Does not store the ragdoll or end an earlier one: the callers put the result into
// playerRagdollInstance and deal with the old one themselves.
engine::GameObject* PlayerManager::makeRagdoll(const Game::Player& body) {
    const engine::GameObject* ragdollTemplate = body.Ragdoll.get();
    if (!ragdollTemplate) return nullptr;
    // Made in the manager's own scene (while a scene loads there is no active
    // one yet), then moved to its root.
    engine::GameObject& ragdoll = sceneWorld().instantiate(*ragdollTemplate, &transform());
    ragdoll.transform().setParent(nullptr);
    ragdoll.setActive(false);
    return &ragdoll;
}

void PlayerManager::runInitializer(PlayerSetuperHelper* helper, engine::GameObject& body) {
    // The record's initialiser goes first, then one on the body itself, so a body without a record
    // (null helper) can still be set up.
    PlayerInitializer* initializer = helper ? helper->Initializer.get() : nullptr;
    if (!initializer) initializer = body.get<PlayerInitializer>();
    if (!initializer) {
        engine::log::warning("PlayerManager: the body " + std::string(body.name()) + " has no initialiser", this);
        return;
    }
    initializer->Initialaize();
}

// Runs on waking and again from GetDefaultHelper while no default record is known, so it has to
// cope with being repeated. It also makes the default body the current one.
void PlayerManager::SetDefualtPlayer() {
    Game::Player* first = sceneWorld().findFirst<Game::Player>();
    defaultPlayer = engine::Ref<Game::Player>(first);
    Player = defaultPlayer;
    if (!first) {
        defaultPlayerInstance = nullptr;
        currPlayerInstance = nullptr;
        return;
    }
    engine::GameObject& body = first->gameObject();
    defaultAnimationController = engine::Ref<AnimationControllerType>(body.get<AnimationControllerType>());
    AnimationController = defaultAnimationController;
    defaultActionController = engine::Ref<PlayerActionController>(body.get<PlayerActionController>());
    CurrentActionController = defaultActionController;
    defaultPlayerInstance = engine::Ref<engine::GameObject>(&body);
    currPlayerInstance = defaultPlayerInstance;

    // A repeated run keeps the ragdoll it already has instead of making a second one.
    if (!playerRagdollInstance) {
        defaultRagdollInstance = engine::Ref<engine::GameObject>(makeRagdoll(*first));
        playerRagdollInstance = defaultRagdollInstance;
    }
    if (engine::GameObject* ragdoll = playerRagdollInstance.get()) ragdoll->setActive(false);

    defaultHelper = engine::Ref<PlayerSetuperHelper>(body.get<PlayerSetuperHelper>());
    runInitializer(defaultHelper.get(), body);
    // Remembered here because SwitchPlayer may overwrite the camera manager's start mode;
    // ResetPlayer hands this value back.
    if (const CameraManager* cameras = CameraManager::Instance()) defaulCameraMode = cameras->ActivateModeOnStart;
}

// Not a plain getter: without a known record it takes the default body again, which makes that
// body current and runs its initialiser.
PlayerSetuperHelper* PlayerManager::GetDefaultHelper() {
    if (!defaultHelper) SetDefualtPlayer();
    return defaultHelper.get();
}

engine::GameObject* PlayerManager::PlayerRagdoll() {
    if (engine::GameObject* ragdoll = playerRagdollInstance.get()) return ragdoll;
    const Game::Player* body = Player.get();
    if (!body) return nullptr;
    playerRagdollInstance = engine::Ref<engine::GameObject>(makeRagdoll(*body));
    return playerRagdollInstance.get();
}

HitEntity* PlayerManager::PlayerAsTarget() const {
    // In a vehicle the hidden body is out of reach: the driver seat stands for him.
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        interactions && interactions->inVehicle)
        if (const DrivableVehicle* vehicle = interactions->LastDrivableVehicle.get())
            if (DriverStatus* seat = vehicle->CurrentDriver.get()) return seat;
    // Also reached in a vehicle that has no driver status to offer; the normal order then applies.
    Game::Player* body = Player.get();
    if (!body) return nullptr;
    // Asks the body for the ragdoll it is using now, not the manager's prepared
    // playerRagdollInstance, which may be inactive.
    if (const engine::GameObject* ragdoll = body->currentRagdoll.get())
        if (HitEntity* part = ragdoll->getInChildren<HitEntity>()) return part;
    return body;
}

bool PlayerManager::PlayerIsDefault() const { return Player == defaultPlayer; }

// Compares the body objects, while PlayerIsDefault compares the player components. SwitchPlayer
// relies on this one to choose between hiding and destroying the old body.
bool PlayerManager::IsOriginalPlayer() const { return currPlayerInstance == defaultPlayerInstance; }

bool PlayerManager::IsGettingInOrOut() const {
    const AnimationControllerType* driver = AnimationController.get();
    return driver && driver->isGetinOutState;
}

bool PlayerManager::OnPlayerSignline(const engine::Transform& target) const {
    const Game::Player* body = Player.get();
    if (!body) return false;
    // The cast reports an obstacle, so its answer is negated. The whole segment is tested, with no
    // length limit.
    return !engine::physics().segmentCast(body->transform().position(), target.position(), PlayerSignlineMask);
}

bool PlayerManager::OnPlayerSignline(const HitEntity& target) const {
    return OnPlayerSignline(target, PlayerSignlineRadius);
}

bool PlayerManager::OnPlayerSignline(const HitEntity& target, float maxDistance) const {
    const Game::Player* body = Player.get();
    if (!body) return false;
    const engine::Vec3 from = shootPoint(*body);
    const engine::Vec3 to = shootPoint(target);
    // The ray stops at the target or at maxDistance, whichever is nearer. For a target 80 away and
    // a limit of 50, an obstacle at 60 is not tested and the result is true: a clear line does not
    // mean the target is in range.
    const float length = std::min(engine::distance(from, to), maxDistance);
    return !engine::physics().raycast(from, to - from, length, PlayerSignlineMask);
}

// Must run while Player still names the outgoing body. The callers read the old body's place after
// it, so a move made by leaving the vehicle carries over.
void PlayerManager::leaveCurrentBody() {
    // A car form turned back into the robot comes with the transformer.
    // A seated hero leaves his vehicle at once, so the new body starts on foot.
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        if (interactions->IsDrivingAVehicle()) interactions->InstantExitVehicle(false);
    if (Game::Player* body = Player.get()) body->ResetRagdoll();
}

void PlayerManager::setUpCamera(CameraMode* startMode, std::string_view collisionSet) {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return;
    // The start mode and collision set are in place before the reset at the end. Without a camera
    // manager the collision set is left alone too.
    if (startMode) cameras->ActivateModeOnStart = engine::Ref<CameraMode>(startMode);
    if (CameraCollision* collision = CameraCollision::Instance()) collision->SetCollisionConfig(collisionSet);
    cameras->ResetCameraMode();
}

void PlayerManager::afterBodyChange() {
    if (GameEventManager* quests = GameEventManager::Instance()) quests->RefreshQwestArrow();
    // A kick the default body had begun ends with it (it blocks getting into vehicles).
    if (engine::GameObject* defaultBody = defaultPlayerInstance.get())
        if (SuperKick* kick = defaultBody->getInChildren<SuperKick>(true)) kick->Reset();
}

// The template must not be the current body or a part of it: a switched body is handed to
// destroy() before the template is copied.
void PlayerManager::SwitchPlayer(const engine::GameObject& bodyTemplate) {
    leaveCurrentBody();
    engine::GameObject* old = currPlayerInstance.get();
    engine::Vec3 position;
    engine::Quat rotation = engine::Quat::identity();
    if (old) {
        position = old->transform().position();
        rotation = old->transform().rotation();
        // Asked before takeParts replaces currPlayerInstance. The default body has to survive,
        // because ResetPlayer brings back that same object.
        if (IsOriginalPlayer()) {
            old->setActive(false);
        } else {
            // The shot effects may ride on the body's weapons: taken back first.
            if (WeaponManager* weapons = WeaponManager::Instance()) weapons->ResetShootSFX();
            sceneWorld().destroy(*old);
        }
    }

    engine::GameObject& body = sceneWorld().instantiate(bodyTemplate, position, rotation);
    takeParts(body);

    // Same rule as for the bodies: the default ragdoll is only hidden, for later reuse, and one
    // made for a switched body is destroyed. The new one is made from Player, which takeParts has
    // already set.
    if (engine::GameObject* ragdoll = playerRagdollInstance.get()) {
        if (playerRagdollInstance == defaultRagdollInstance) ragdoll->setActive(false);
        else sceneWorld().destroy(*ragdoll);
    }
    playerRagdollInstance = nullptr;
    if (const Game::Player* p = Player.get()) playerRagdollInstance = engine::Ref<engine::GameObject>(makeRagdoll(*p));

    // May be null: then nothing is bound, the initialiser is looked for on the body, and the
    // camera stays as it was.
    PlayerSetuperHelper* helper = body.get<PlayerSetuperHelper>();
    bindBody(helper);
    runInitializer(helper, body);

    if (helper) {
        CameraMode* startMode = nullptr;
        if (const CameraManager* cameras = CameraManager::Instance()) {
            const CameraMode* current = cameras->ActivateModeOnStart.get();
            // When the start mode already has the wanted type, startMode stays null and
            // setUpCamera leaves the mode alone.
            if (!current || current->Type() != helper->CameraModeType) {
                try {
                    startMode = &cameras->GetCameraModeByType(helper->CameraModeType);
                } catch (const engine::Error& e) {
                    // A failed lookup does not stop the switch; the previous start mode stays in
                    // use.
                    engine::log::error(e.what(), this);
                }
            }
        }
        setUpCamera(startMode, helper->CollisionConfigName);
    }
    afterBodyChange();
}

void PlayerManager::ResetPlayer() {
    // These two checks come before anything is changed, so an early return leaves the current body
    // fully in place.
    if (IsOriginalPlayer()) return;
    engine::GameObject* defaultBody = defaultPlayerInstance.get();
    if (!defaultBody) {
        engine::log::warning("PlayerManager: the default body is gone; the switched body stays", this);
        return;
    }
    leaveCurrentBody();
    engine::GameObject* switched = currPlayerInstance.get();
    if (switched) {
        defaultBody->transform().setPosition(switched->transform().position());
        // Only the facing is taken over, not the full rotation as in SwitchPlayer.
        defaultBody->transform().setForward(switched->transform().forward());
        if (WeaponManager* weapons = WeaponManager::Instance()) weapons->ResetShootSFX();
        sceneWorld().destroy(*switched);
    }
    currPlayerInstance = defaultPlayerInstance;
    defaultBody->setActive(true);

    const PlayerSetuperHelper* helper = defaultHelper.get();
    // The record's parts go first; the components found when the default body was taken fill in
    // for empty fields.
    Player = helper && helper->PlayerScript ? helper->PlayerScript : defaultPlayer;
    AnimationController =
        helper && helper->AnimationController ? helper->AnimationController : defaultAnimationController;
    CurrentActionController = defaultActionController;

    // Compared before playerRagdollInstance is overwritten, so the switched body's ragdoll is
    // destroyed and the default one is kept.
    if (engine::GameObject* ragdoll = playerRagdollInstance.get())
        if (playerRagdollInstance != defaultRagdollInstance) sceneWorld().destroy(*ragdoll);
    playerRagdollInstance = defaultRagdollInstance;
    if (engine::GameObject* ragdoll = playerRagdollInstance.get()) ragdoll->setActive(false);

    bindBody(defaultHelper.get());
    runInitializer(defaultHelper.get(), *defaultBody);

    setUpCamera(defaulCameraMode.get(), "Default");
    afterBodyChange();
}

void PlayerManager::bindBody(PlayerSetuperHelper* helper) {
    PlayerSetuperHelper* defaultSetup = defaultHelper.get();
    // The hook needs both records, so a body without one, or a scene whose default body has none,
    // is not bound.
    if (!BindBody || !helper || !defaultSetup) return;
    BindBody(*helper, *defaultSetup);
}

}  // namespace Game
