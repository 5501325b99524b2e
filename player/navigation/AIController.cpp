#include "player/navigation/AIController.hpp"

#include "camera/demo/RTSProjector.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "city/EntityManager.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/body/Human.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/locomotion/ControllerInput.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game::Character::CharacterController {

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::AIController,
                     "Game.Character.CharacterController.AIController", engine::Behaviour) {}

using Game::Character::Input::InputManager;
using Game::Character::Input::InputPreset;
using Game::Character::Input::InputType;

namespace {

// How far ahead of the body the move stick puts the destination.
constexpr float kStickTargetDistance = 10.0f;
// Radius around a waypoint click within which an enemy is picked.
constexpr float kEnemyPickRadius = 2.0f;
// Height above the enemy's feet the body faces while attacking.
constexpr float kEnemyLookHeight = 1.6f;
// Closer than this to the destination the body stands.
constexpr float kArrivalDistance = 1.0f;

// The transform the game camera moves; nullptr without a camera manager.
const engine::Transform* cameraTransform() {
    const CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return nullptr;
    if (const MultiCamera* camera = cameras->ViewCamera.get()) return &camera->transform();
    return &cameras->transform();
}

}  // namespace

void AIController::remapReferences(const engine::CloneMap& map) {
    agent = map.map(agent);
    animController = map.map(animController);
    inputManager = map.map(inputManager);
    human = map.map(human);
    enemyTarget = map.map(enemyTarget);
}

void AIController::onWake() {
    engine::GameObject& body = gameObject();
    agent = engine::Ref<engine::NavMeshAgent>(body.get<engine::NavMeshAgent>());
    if (engine::NavMeshAgent* walker = agent.get()) walker->setEnabled(true);
    animController = engine::Ref<AnimationController>(body.get<AnimationController>());
    human = engine::Ref<Game::Human>(body.get<Game::Human>());
    inputManager = engine::Ref<InputManager>(&InputManager::Instance());
    velocityFilter = Game::Character::Input::InputFilter(10, 1.0f);
}

void AIController::Activate(bool status) {
    setEnabled(status);
    if (engine::NavMeshAgent* walker = agent.get()) walker->setEnabled(status);
    targetPos = transform().position();
}

void AIController::SetTarget(engine::Vec3 target) {
    if ((target - targetPos).magnitude() > TargetChangeTolerance) {
        targetPos = target;
        if (engine::NavMeshAgent* walker = agent.get()) walker->setDestination(target);
    }
    // A plain destination is marked on the ground in white; an enemy is
    // marked in red every frame instead, and a stick move is not marked.
    if (!enemyTarget && !stickMove)
        if (Extras::RTSProjector* marker = Extras::RTSProjector::Instance())
            marker->Project(target, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

engine::Vec3 AIController::SmoothVelocityVector(engine::Vec3 v) {
    velocityFilter.AddSample({v.x, v.z});
    const engine::Vec2 filtered = velocityFilter.GetValue();
    const engine::Vec3 result{filtered.x, 0.0f, filtered.y};
    if (result.magnitude() < 0.00001f) return engine::Vec3::zero();
    return result.normalized();
}

void AIController::onUpdate() {
    Game::Human* body = human.get();
    AnimationController* driver = animController.get();
    engine::NavMeshAgent* walker = agent.get();
    if (!body || !driver) return;
    const InputManager* hub = inputManager.get();
    const engine::Vec3 position = transform().position();

    // The agent walks the body's own position: the locomotion moves the body.
    if (walker && !walker->updatePosition && walker->isOnNavMesh()) walker->setNextPosition(position);

    // 1. The click or the stick.
    if (hub && !body->Remote() && !body->Dead) {
        const Game::Character::Input::Input& waypoint = hub->GetInput(InputType::WaypointPos);
        const Game::Character::Input::Input& stick = hub->GetInput(InputType::Move);
        if (waypoint.Valid) {
            const engine::Vec3 point = hub->GetInput(InputType::WaypointPos, position);
            enemyTarget =
                engine::Ref<Game::HitEntity>(EntityManager::Instance().Find(point, kEnemyPickRadius, "Player"));
            SetTarget(point);
            stickMove = false;
        } else if (hub->InputPreset == InputPreset::RPG && stick.Valid) {
            const engine::Vec2 s = hub->GetInput(InputType::Move, engine::Vec2{});
            const engine::Transform* camera = cameraTransform();
            const engine::Vec3 cameraForward = camera ? camera->forward() : transform().forward();
            const engine::Vec3 right = camera ? camera->right() : transform().right();
            const engine::Vec3 forward = engine::Vec3{cameraForward.x, 0.0f, cameraForward.z}.normalized();
            stickMove = true;
            SetTarget(position + (forward * s.y + right * s.x) * kStickTargetDistance);
        }
    }

    // 2. The enemy.
    attackEnemy = false;
    if (Game::HitEntity* enemy = enemyTarget.get()) {
        if (Extras::RTSProjector* marker = Extras::RTSProjector::Instance())
            marker->Project(enemy->transform().position(), engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
        if (enemy->Dead) {
            enemyTarget = engine::Ref<Game::HitEntity>();
            if (walker && walker->isOnNavMesh()) walker->resetPath();
        } else if ((enemy->transform().position() - position).magnitude() < AttackDistance) {
            attackEnemy = true;
        }
    }

    // 3. Steering.
    const engine::Vec3 defaultLook = position + transform().forward() + engine::Vec3::up() * TargetLookOffset;
    engine::Vec3 lookPos = defaultLook;
    engine::Vec3 move = engine::Vec3::zero();
    float forwardInput = 0.0f;
    bool aim = false;
    Game::HitEntity* enemy = enemyTarget.get();
    WeaponController* weapons = gameObject().get<WeaponController>();
    const bool hasPath = walker && walker->isOnNavMesh() && walker->hasPath();
    if (attackEnemy && enemy) {
        if (weapons) weapons->Attack(enemy);
        if (walker && walker->isOnNavMesh()) walker->resetPath();
        // The filter still takes the facing, but the body stands to attack:
        // handing the driver that unit vector would run him past his enemy.
        SmoothVelocityVector(defaultLook - position);
        aim = true;
        lookPos = enemy->transform().position() + engine::Vec3::up() * kEnemyLookHeight;
    } else if (hasPath && (targetPos - position).magnitude() > kArrivalDistance) {
        move = SmoothVelocityVector(walker->steeringTarget() - position);
        lookPos = position + move + engine::Vec3::up() * TargetLookOffset;
        forwardInput = 1.0f;
    }

    // 4. The weapon follows the aim; the reset input brings the body back.
    if (weapons) {
        if (aim) weapons->Aim();
        else weapons->Hold();
    }
    const bool reset = hub && hub->GetInput(InputType::Reset, false);
    if (reset) {
        if (CameraManager* cameras = CameraManager::Instance()) cameras->ResetCameraMode();
        body->Resurrect(true);
    }

    // 5. The driver's record.
    Input record;
    record.camMove = move;
    record.inputMove = engine::Vec3{0.0f, forwardInput, 0.0f};
    record.lookPos = lookPos;
    record.die = body->Dead;
    record.reset = reset;
    record.smoothAimRotation = true;
    record.AttackState = Game::AttackState{};
    driver->Move(record);
}

}  // namespace Game::Character::CharacterController
