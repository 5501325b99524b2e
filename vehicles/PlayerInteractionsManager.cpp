/*
 * Takes the player into vehicles and out again. SlowUpdate goes through the list of nearby
 * vehicles and offers one as LastDrivableVehicle; GetIntoVehicle sends the character to it, and
 * InteractionWithVehicle attaches him and starts the ride. From then on onUpdate carries his root
 * to the entry point and onPostUpdate blends his bones into the seat pose. GetOutFromVehicle,
 * InstantExitVehicle and DieInCar undo this, and the hips go back under his own skeleton before
 * the vehicle's GetOut. The flags inVehicle, MovePlayerToVehicle and the animation controller's
 * tweakStart tell which stage is running.
 */
#include "vehicles/PlayerInteractionsManager.hpp"

#include <algorithm>

#include "camera/manager/CameraManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/actions/PlayerActionController.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "camera/modes/CameraMode.hpp"
#include "camera/panels/ControlsPanelManager.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "player/sensors/WaterSensor.hpp"
#include "quests/GameEventManager.hpp"
#include "ui/log/InGameLogManager.hpp"
#include "ui/minimap/MiniMap.hpp"
#include "vehicles/VehicleSpecific.hpp"
#include "vehicles/car/SimpleWheelController.hpp"
#include "vehicles/core/VehicleController.hpp"
#include "vehicles/player/DummyDriver.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "world/music/RadioManager.hpp"

namespace Game {

engine::Ref<PlayerInteractionsManager> PlayerInteractionsManager::instance;

void PlayerInteractionsManager::onWake() {
    if (!instance) instance = engine::Ref<PlayerInteractionsManager>(this);
}

void PlayerInteractionsManager::remapReferences(const engine::CloneMap& map) {
    LastDrivableVehicle = map.map(LastDrivableVehicle);
    GetInVehicleButton = map.map(GetInVehicleButton);
    GetOutVehicleButton = map.map(GetOutVehicleButton);
    m_EnterButtonIcon = map.map(m_EnterButtonIcon);
    skeletonOfCharacter = map.map(skeletonOfCharacter);
    characterHips = map.map(characterHips);
    skeletonInVehicle = map.map(skeletonInVehicle);
    driverHips = map.map(driverHips);
    for (auto& vehicle : vehiclesWithObstacles) vehicle = map.map(vehicle);
}

// Without a held instance the world is searched and the result kept. A search that finds nothing
// returns null and is repeated on the next call, so callers have to test the pointer.
PlayerInteractionsManager* PlayerInteractionsManager::Instance() {
    if (PlayerInteractionsManager* live = instance.get()) return live;
    PlayerInteractionsManager* found = engine::Engine::current().world().findFirst<PlayerInteractionsManager>();
    instance = engine::Ref<PlayerInteractionsManager>(found);
    return found;
}

// Read through PlayerManager on each call instead of being stored, so a changed player is picked
// up at once; null without a manager or a player.
Game::Player* PlayerInteractionsManager::Player() const {
    PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->Player.get() : nullptr;
}

Game::Player* PlayerInteractionsManager::CurrentPlayer() {
    PlayerInteractionsManager* manager = Instance();
    return manager ? manager->Player() : nullptr;
}

namespace {

// Seconds between two choices of the vehicle to offer.
constexpr float kSensingPeriod = 0.1f;

// The entry points of a vehicle by index.
constexpr std::size_t kNormalEntry = 0;
constexpr std::size_t kSecondSide = 1;
// Taken when a living NPC driver has to be pulled out of the seat first.
constexpr std::size_t kTakeFromDriver = 3;

// An index past the end falls back to the first point: with two points, index 3 gives point 0. The
// result is null when the vehicle has no points, which callers have to expect.
engine::Transform* entryPoint(const DrivableVehicle& vehicle, std::size_t index) {
    const auto& points = vehicle.VehiclePoints.EnterFromPositions;
    if (index < points.size()) return points[index].get();
    return points.empty() ? nullptr : points.front().get();
}

// The length of the whole velocity in m/s, sliding and falling included, unlike the vehicle's own
// Speed(), which is signed, forward and in km/h. The DropFromSpeed limits are compared with this
// value.
float speedOf(DrivableVehicle& vehicle) {
    const engine::Rigidbody* body = vehicle.GetMainRigidbody();
    return body ? engine::magnitude(body->velocity()) : 0.0f;
}

// The model data of the ride: the driving logic's copy, else the one among
// the vehicle's children, else the vehicle's template.
const VehicleSpecific* modelOf(const DrivableVehicle& vehicle) {
    if (const VehicleController* logic = vehicle.Controller(); logic && logic->VehicleSpecific)
        return logic->VehicleSpecific.get();
    if (const VehicleSpecific* own = vehicle.gameObject().getInChildren<VehicleSpecific>()) return own;
    return vehicle.VehicleSpecificPrefab.get();
}

DummyDriver* dummyDriverOf(DrivableVehicle& vehicle) { return vehicle.gameObject().getInChildren<DummyDriver>(); }

// Asks the vehicle's template and not the ride's copy of the model data, so it works before Drive
// has attached a driving logic. A vehicle without a radio leaves the current radio state as it is.
void setRadio(const DrivableVehicle& vehicle, bool on) {
    const VehicleSpecific* model = vehicle.VehicleSpecificPrefab.get();
    if (!model || !model->HasRadio) return;
    if (RadioManager* radio = RadioManager::Instance()) {
        if (on)
            radio->EnableRadio();
        else
            radio->DisableRadio();
    }
}

void setMiniMapTarget(engine::GameObject* target) {
    if (MiniMap* map = MiniMap::Instance()) map->Target = engine::Ref<engine::GameObject>(target);
}

// Heading only: pitch and roll cleared.
void keepHeading(engine::Transform& t) { t.setEulerAngles({0.0f, t.eulerAngles().y, 0.0f}); }

void setRoll(engine::Transform& t, float roll) {
    const engine::Vec3 euler = t.eulerAngles();
    t.setEulerAngles({euler.x, euler.y, roll});
}

void showModel(Game::Player& player, bool shown) {
    if (engine::GameObject* model = player.rootModel.get()) model->setActive(shown);
}

// The mode is reset first, so that the "Default" configuration goes to the mode in force
// afterwards. With a null target the mode is still reset, but no new camera target is set here.
void cameraBackToFoot(Game::Player* target) {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return;
    cameras->ResetCameraMode();
    if (CameraMode* mode = cameras->currMode()) mode->SetCameraConfigMode("Default");
    if (target) cameras->SetCameraTarget(&target->transform());
}

void showCharacterControls() {
    if (ControlsPanelManager* panels = ControlsPanelManager::Instance()) {
        panels->SwitchPanel(ControlsType::Character);
        panels->SwitchSubPanel(ControlsType::Character, 0);
    }
}

}  // namespace

bool PlayerInteractionsManager::TeleportPlayerToPosition(engine::Vec3 position) {
    return TeleportPlayerToPosition(position, engine::Quat::identity());
}

bool PlayerInteractionsManager::TeleportPlayerToPosition(const engine::Transform& target) {
    return TeleportPlayerToPosition(target.position(), target.rotation());
}

// True means that the teleport has been started, not that the player has arrived. A teleport still
// under way is stopped first, so the latest destination wins.
bool PlayerInteractionsManager::TeleportPlayerToPosition(engine::Vec3 position, engine::Quat rotation) {
    if (!Player()) return false;
    stopRoutine(m_TeleportCoroutine);
    m_TeleportCoroutine = startRoutine(TeleportRoutine(position, rotation));
    return true;
}

// Leaves the vehicle, waits until no ragdoll stands in for the player, then moves the character
// while his object is inactive and activates it at the destination. Position and rotation are
// taken by value because the routine outlives the call that started it.
engine::Routine PlayerInteractionsManager::TeleportRoutine(engine::Vec3 position, engine::Quat rotation) {
    if (inVehicle) InstantExitVehicle(false);
    auto busy = [this] {
        const Game::Player* player = Player();
        return player && player->CurrentRagdoll();
    };
    while (busy()) co_await engine::WaitSeconds{TeleportWaitTime};
    // Asked for again after the wait, since the player may have gone in the meantime. The Ref
    // below serves the same end for the frames that follow, where a plain pointer could outlive
    // its object.
    Game::Player* player = Player();
    if (!player) co_return;
    engine::Ref<Game::Player> hero(player);
    auto place = [&hero, position, rotation] {
        Game::Player* p = hero.get();
        if (!p) return;
        p->transform().setPosition(position);
        p->transform().setRotation(rotation);
        // The body gets the same pose as the transform, so that physics does not go on from the
        // old place.
        if (engine::Rigidbody* body = p->gameObject().get<engine::Rigidbody>()) {
            body->setPosition(position);
            body->setRotation(rotation);
        }
    };
    player->gameObject().setActive(false);
    place();
    // Places him again on each frame in which he is still farther from the destination than
    // TeleportReachDistance. If the first placing holds, the loop is skipped; if the character
    // goes away, it ends.
    while (hero && engine::distance(hero->transform().position(), position) > TeleportReachDistance) {
        co_await engine::NextFrame{};
        place();
    }
    if (hero) hero->gameObject().setActive(true);
    co_await engine::NextFrame{};
}

// Answers for getting in and for getting out. The vehicle's enter test, the kick test and the
// ground test apply on foot alone, so a ride faster than the enter limit can still be left. A
// running seat blend refuses both.
bool PlayerInteractionsManager::IsAbleToInteractWithVehicle() const {
    const Game::Player* player = Player();
    if (!player || !LastDrivableVehicle || player->Dead) return false;
    if (!inVehicle && !LastDrivableVehicle->IsAbleToEnter()) return false;
    // No entry starts in the middle of a kick; leaving is never held up by one.
    if (!inVehicle && SuperKick::isInKickState()) return false;
    if (const auto* driver = player->animController.get()) {
        if (driver->tweakStart) return false;
        if (!inVehicle && !driver->AnimOnGround) return false;
    }
    return true;
}

// Refuses during the massacre task and while a ranged weapon in hand is recharging. A missing
// event manager, player or weapon counts as allowed, and a weapon of another kind gives a null
// cast and passes too. It gates the offer and the entry; the exits do not ask it.
bool PlayerInteractionsManager::InteractionsAllowed() const {
    if (const GameEventManager* events = GameEventManager::Instance(); events && events->MassacreTaskActive)
        return false;
    const Game::Player* player = Player();
    const WeaponController* weapons = player ? player->gameObject().get<WeaponController>() : nullptr;
    const auto* ranged = weapons ? dynamic_cast<const RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    return !(ranged && ranged->IsRecharging);
}

// An exit has to wait until the character has reached the entry point and the seat blend is over,
// since both still move him or his bones. Without an animation controller there is no blend to
// wait for.
bool PlayerInteractionsManager::IsPossibleGetOut() const {
    const Game::Player* player = Player();
    const auto* driver = player ? player->animController.get() : nullptr;
    return LastDrivableVehicle && !(driver && driver->tweakStart) && inVehicle && !MovePlayerToVehicle;
}

bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation() const {
    return LastDrivableVehicle && LastDrivableVehicle->GetVehicleType() == VehicleType::Motorbike;
}

// Looks at the driving logic and not at inVehicle, so it is already true once Drive has attached
// one, before InteractionWithVehicle sets the flag.
bool PlayerInteractionsManager::IsDrivingAVehicle() const {
    return LastDrivableVehicle && LastDrivableVehicle->Controller() != nullptr;
}

// The vehicle comes first, then the hips of a ragdoll, so that a fallen player is reported where
// his body lies, then the character's own transform. Without a player the answer is the zero
// vector, which looks the same as a real position at the origin.
engine::Vec3 PlayerInteractionsManager::GetPlayerPosition() const {
    if (IsDrivingAVehicle()) return LastDrivableVehicle->transform().position();
    const Game::Player* player = Player();
    if (!player) return engine::Vec3::zero();
    if (const engine::GameObject* ragdoll = player->CurrentRagdoll())
        if (const engine::Transform* hips = Human::GetHipsTransform(ragdoll)) return hips->position();
    return player->transform().position();
}

// The number has to be a value of PlayerActionTriggerTypes, as it is cast without a check. The
// object array lives for the length of the call.
void PlayerInteractionsManager::PullTrigger(int trigger, DrivableVehicle& vehicle) {
    if (PlayerManager* manager = PlayerManager::Instance())
        if (PlayerActionController* actions = manager->CurrentActionController.get()) {
            engine::Object* const objects[] = {&vehicle};
            actions->PullActionTrigger(static_cast<PlayerActionTriggerTypes>(trigger), objects);
        }
}

// Starts an entry on foot; nobody is seated yet and inVehicle stays false during the walk. When a
// test fails the request is dropped without a sign to the caller.
void PlayerInteractionsManager::GetIntoVehicle() {
    Game::Player* player = Player();
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!player || !vehicle || inVehicle || MovePlayerToVehicle) return;
    const auto* driver = player->animController.get();
    if (driver && (driver->tweakStart || !driver->AnimOnGround)) return;
    if (!vehicle->IsAbleToEnter() || SuperKick::isInKickState() || !player->isActiveAndEnabled()) return;
    PrepareGetIn(*vehicle);
}

// Readies the vehicle and picks the entry point by type. tweakTimeOut, set on the way, is the
// number of seconds for which SeatingTweak will later blend the character into the seat.
void PlayerInteractionsManager::PrepareGetIn(DrivableVehicle& vehicle) {
    Game::Player* player = Player();
    if (!player) return;
    auto walkTo = [&](std::size_t entry) {
        player->MoveToCar = true;
        player->CarToMove = engine::Ref<engine::Transform>(entryPoint(vehicle, entry));
    };
    switch (vehicle.GetVehicleType()) {
        case VehicleType::Car:
            walkTo(kNormalEntry);
            skeletonOfCharacter = engine::Ref<engine::Transform>(player->GetMetarig());
            tweakTimeOut = 3.0f;
            break;
        case VehicleType::Motorbike: {
            engine::Transform& t = vehicle.transform();
            // The dot product is the cosine of the tilt: 1 for an upright bike, 0 for one lying on
            // its side. At 0.2 or less, a tilt of about 78 degrees or more, the bike is raised
            // before it is turned upright, so that it does not turn into the ground.
            if (engine::dot(t.up(), engine::Vec3::up()) <= 0.2f) t.setPosition(t.position() + engine::Vec3::up());
            for (SimpleWheelController* wheel : vehicle.gameObject().getAllInChildren<SimpleWheelController>(true))
                wheel->ResetWheelCollider();
            // Aiming at a point on its own forward axis keeps the direction of the bike; what
            // changes is the roll about that axis.
            t.lookAt(t.position() + t.forward() * 2.0f);
            if (engine::Rigidbody* body = vehicle.GetMainRigidbody()) {
                // Roll stays frozen so that the bike cannot tip over sideways before he is on it.
                // The jump-out branch of ExitByType releases it again.
                body->setConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
                body->setVelocity(engine::Vec3::zero());
            }
            // The nearer side is used: a hero at local x -1 is on the left and gets point 0, one
            // at +1 gets point 1. MoveOntoEntryPoint chooses by the same rule, so walk and final
            // approach lead to the same side.
            walkTo(vehicle.PointOnTheLeft(player->transform().position()) ? kNormalEntry : kSecondSide);
            tweakTimeOut = 3.0f;
            break;
        }
        case VehicleType::Bicycle:
            setRoll(vehicle.transform(), 0.0f);
            if (engine::Rigidbody* body = vehicle.GetMainRigidbody())
                body->setConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
            walkTo(kNormalEntry);
            tweakTimeOut = 3.0f;
            break;
        case VehicleType::Tank:
        case VehicleType::Mech:
            // There is no walk to these two: the character is hidden and the entry goes on at
            // once. The return skips the obstacle, which serves the walk.
            showModel(*player, false);
            InteractionWithVehicle();
            return;
        case VehicleType::Copter:
        case VehicleType::Aircraft: {
            const Game::WaterSensor* water = vehicle.WaterSensor.get();
            // Tested before MoveToCar is set, so a refused entry leaves the character and the
            // aircraft as they were.
            if (water && water->InWater()) return;
            player->MoveToCar = true;
            setRoll(vehicle.transform(), 0.0f);
            player->CarToMove = engine::Ref<engine::Transform>(entryPoint(vehicle, kNormalEntry));
            if (vehicle.GetVehicleType() == VehicleType::Aircraft) tweakTimeOut = 3.0f;
            break;
        }
        // Types without a case, Boat among them, start no walk and get no obstacle.
        default: return;
    }
    // While he walks, the vehicle carves the navigation mesh so that the path leads round its
    // body. InteractionWithVehicle takes the obstacle away again.
    AddObstacle(vehicle);
}

// Attaches the character to the vehicle and starts the ride. The visible part follows over the
// next frames: MovePlayerToVehicle, raised here, lets MoveOntoEntryPoint run, and SeatingTweak
// uses the hips and seat references collected here.
void PlayerInteractionsManager::InteractionWithVehicle() {
    Game::Player* player = Player();
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!player || !vehicle || inVehicle || !InteractionsAllowed()) return;
    RemoveObstacles();
    DummyDriver* dummy = dummyDriverOf(*vehicle);
    // Read before Drive, while the seat still shows who held it. A living NPC in the seat gives
    // true and leads to the entry point for taking the vehicle from a driver; an empty seat or a
    // dead driver gives false and the normal entry.
    forceEnter = dummy && !dummy->DriverDead && dummy->HaveDriver();
    setRadio(*vehicle, true);
    MovePlayerToVehicle = true;
    vehicle->Drive(*player);

    // The hero's skeleton and the seat skeleton of the vehicle's model.
    skeletonOfCharacter = engine::Ref<engine::Transform>(player->GetMetarig());
    characterHips = engine::Ref<engine::Transform>(player->GetHips());
    // Looked up after Drive, because the driving logic attached there can carry its own copy of
    // the model data, which modelOf prefers.
    const VehicleSpecific* model = modelOf(*vehicle);
    engine::Transform* seat = model ? model->PlayerSkeleton() : nullptr;
    skeletonInVehicle = engine::Ref<engine::Transform>(seat);
    // The name has to match the hips bone of the seat skeleton. If it is not found, driverHips
    // stays empty and SeatingTweak lets its time run out without moving a bone.
    const engine::GameObject* seatHips = seat ? seat->gameObject().findChild("mixamorig:Hips") : nullptr;
    driverHips = engine::Ref<engine::Transform>(seatHips ? &seatHips->transform() : nullptr);

    // Parented before he has reached the door, so that a vehicle still rolling takes him along
    // during the approach.
    player->transform().setParent(&vehicle->transform(), true);
    player->GetInOutVehicle(true, forceEnter, *vehicle, false);
    if (VehicleController* driving = vehicle->Controller()) driving->Animate(*vehicle);
    const bool motorcycle = vehicle->GetVehicleType() == VehicleType::Motorbike;
    // The non-zero length applies to a motorbike that has a DummyDriver among its children; other
    // entries pass 0.
    player->ProceedDriverStatus(*vehicle, true, motorcycle && dummy ? GetInMotorcycleAnimationLength : 0.0f);
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    if (dummy) dummy->InitOutOfVehicle(forceEnter, player, IsReplaceOnRagdollAfterAnimation());
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::SitInCar, VehicleListName(model ? model->Name : VehicleList::None));
    setMiniMapTarget(&vehicle->gameObject());
    // Set before the trigger is pulled, so the actions it runs already find the player inside. It
    // also stops SlowUpdate from offering vehicles.
    inVehicle = true;
    PullTrigger(static_cast<int>(PlayerActionTriggerTypes::OnVehicleEnterStart), *vehicle);
}

void PlayerInteractionsManager::onUpdate() { MoveOntoEntryPoint(); }

// Runs in the later of the two frame steps, when MoveOntoEntryPoint has already placed the
// character's root for this frame.
void PlayerInteractionsManager::onPostUpdate() { SeatingTweak(); }

void PlayerInteractionsManager::MoveOntoEntryPoint() {
    if (!MovePlayerToVehicle) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    Game::Player* player = Player();
    // A vehicle that went away or was switched off ends the approach. Without this the flag would
    // stay up and IsPossibleGetOut would go on refusing.
    if (!vehicle || !player || !vehicle->gameObject().activeInHierarchy()) {
        MovePlayerToVehicle = false;
        return;
    }
    engine::Transform& hero = player->transform();
    // A motorbike goes by side even when a driver has to be taken off it, so forceEnter changes
    // the entry point for the other types alone.
    std::size_t index = kNormalEntry;
    if (vehicle->GetVehicleType() == VehicleType::Motorbike)
        index = vehicle->PointOnTheLeft(hero.position()) ? kNormalEntry : kSecondSide;
    else if (forceEnter)
        index = kTakeFromDriver;
    const engine::Transform* target = entryPoint(*vehicle, index);
    if (!target) {
        MovePlayerToVehicle = false;
        return;
    }
    const float dt = engine::Engine::current().time().delta();
    // Closes a share of the remaining gap per frame: with a share of 0.25, 4 m become 3 m, then
    // 2.25 m. The clamp makes a very long frame land on the point instead of passing it.
    hero.setPosition(engine::lerp(hero.position(), target->position(), std::clamp(dt * MovePlayerToVehicleSpeed, 0.0f, 1.0f)));
    hero.setRotation(engine::slerp(hero.rotation(), target->rotation(), RotatePlayerToVehicleSpeed));
    // The limit is on the squared distance, so he snaps into place at about 0.32 m. The approach
    // by shares alone would come ever closer without a clear end. The navigation agent is switched
    // off so that it does not steer a character who now belongs to the vehicle.
    if ((hero.position() - target->position()).sqrMagnitude() < 0.1f) {
        hero.setPosition(target->position());
        hero.setRotation(target->rotation());
        if (engine::NavMeshAgent* agent = player->gameObject().get<engine::NavMeshAgent>()) agent->setEnabled(false);
        MovePlayerToVehicle = false;
    }
}

// Pulls the hips and bones toward the seat skeleton while tweakStart is up. The animator is kept
// disabled meanwhile, as it would write its own pose over the bones.
void PlayerInteractionsManager::SeatingTweak() {
    Game::Player* player = Player();
    auto* driver = player ? player->animController.get() : nullptr;
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!driver || !driver->tweakStart || !vehicle) return;
    if (engine::Animator* animator = driver->MainAnimator.get()) animator->setEnabled(false);
    // The frame that finds the time over lowers tweakStart and clears the timer for the next
    // entry, yet still blends once more below. With a limit of 3 s the blend therefore ends on the
    // first frame after more than 3 s have been added up.
    if (tweakTimer > tweakTimeOut) {
        driver->tweakStart = false;
        tweakTimer = 0.0f;
    } else {
        tweakTimer += engine::Engine::current().time().delta();
    }
    // With the default of 0.15, 15 % of the gap closes per frame and about 20 % is left after ten
    // frames. The hips are turned in both calls below, so their rotation closes about 28 % per
    // frame.
    TweakingTic = vehicle->ToSitPositionLerpTic;
    engine::Transform* hips = characterHips.get();
    const engine::Transform* seat = driverHips.get();
    // Comes after the timer, so tweakStart still runs out when a skeleton is missing and the exit
    // is not held up for good.
    if (!hips || !seat) return;
    MoveCharacterToSitPosition(*hips, *seat, TweakingTic);
    TweakingSkeleton(*hips, *seat, TweakingTic);
}

void PlayerInteractionsManager::StopTweakingSkeleton() {
    if (Game::Player* player = Player())
        if (auto* driver = player->animController.get()) driver->tweakStart = false;
}

// Undoes the parenting of MoveCharacterToSitPosition and InstantEnterVehicle, which hang the hips
// in the vehicle's seat model. It has to run before the vehicle's GetOut, because the driving
// logic and the model copy with it go back to the pool there.
void PlayerInteractionsManager::ResetCharacterHipsPlace() {
    engine::Transform* hips = characterHips.get();
    engine::Transform* skeleton = skeletonOfCharacter.get();
    if (hips && skeleton) hips->setParent(skeleton, true);
}

// The exit by request, and with isRaggdol the first part of a death in a vehicle. It does nothing
// while the entry is still in progress.
void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol) {
    if (!IsPossibleGetOut()) return;
    Game::Player* player = Player();
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!player || !vehicle) return;
    // Deep in water the type and the speed do not count: the character is detached, shown again in
    // case a tank or mech hid him, and freed of the vehicle's tilt.
    if (vehicle->DeepInWater) {
        player->transform().setParent(nullptr, true);
        ResetCharacterHipsPlace();
        showModel(*player, true);
        if (!player->Dead) player->GetInOutVehicle(false, false, *vehicle, true);
        keepHeading(player->transform());
    } else {
        ExitByType(*player, *vehicle, isRaggdol);
    }
    setRadio(*vehicle, false);
    cameraBackToFoot(isRaggdol ? nullptr : player);
    showCharacterControls();
    setMiniMapTarget(nullptr);
    // Called after ExitByType, which still reads the driving logic that is de-initialised here.
    vehicle->GetOut();
    player->ProceedDriverStatus(*vehicle, false, 0.0f);
    // A vehicle left at a speed above its enter limit is not offered again at once.
    if (vehicle->IsAbleToEnter()) SwitchInOutVehicleButtons(true, false, true);
    EndOfExit(*vehicle);
}

// Chooses between a calm exit and a jump from the type and the speed. The speed is read at the
// top, before StopVehicle can change it, and the handled types all put the hips back before the
// player's exit call.
void PlayerInteractionsManager::ExitByType(Game::Player& player, DrivableVehicle& vehicle, bool isRaggdol) {
    const float speed = speedOf(vehicle);
    VehicleController* logic = vehicle.Controller();
    switch (vehicle.GetVehicleType()) {
        case VehicleType::Car:
            // The jump needs both the speed and an exit animation. A fast car without the
            // animation is stopped and left in the calm way.
            if (speed >= DropFromSpeedCar && vehicle.HasExitAnimation()) {
                ResetCharacterHipsPlace();
                player.JumpOutFromVehicle(true, JumpOutFromCarAnimationLenght, true, true, false, false, &vehicle);
            } else {
                if (logic) logic->StopVehicle(true);
                ResetCharacterHipsPlace();
                player.GetInOutVehicle(false, false, vehicle, logic ? !logic->EnabledToExit() : true);
                keepHeading(player.transform());
            }
            break;
        case VehicleType::Motorbike:
            // A ragdoll exit takes the calm branch at whatever speed, because DieInCar replaces
            // the character with a ragdoll itself right afterwards.
            if (speed >= DropFromSpeedMoto && !isRaggdol) {
                player.transform().setParent(nullptr, true);
                ResetCharacterHipsPlace();
                player.ResetRotation();
                player.JumpOutFromVehicle(true, JumpOutFromMotoAnimationLenght, speed >= DropFromSpeedFastMoto, true,
                                          false, false, &vehicle);
                // The rider is gone, so the roll frozen in PrepareGetIn is released and the bike
                // can fall over.
                if (engine::Rigidbody* body = vehicle.GetMainRigidbody())
                    body->setConstraints(engine::RigidbodyConstraints::None);
            } else {
                ResetCharacterHipsPlace();
                player.ResetRotation();
                vehicle.StopVehicle();
                player.GetInOutVehicle(false, false, vehicle, isRaggdol);
            }
            break;
        case VehicleType::Bicycle:
            ResetCharacterHipsPlace();
            player.GetInOutVehicle(false, false, vehicle, false);
            break;
        case VehicleType::Tank:
        case VehicleType::Mech:
            ResetCharacterHipsPlace();
            showModel(player, true);
            player.GetInOutVehicle(false, false, vehicle, false);
            if (vehicle.GetVehicleType() == VehicleType::Mech)
                if (CameraManager* cameras = CameraManager::Instance())
                    if (CameraMode* mode = cameras->currMode()) mode->SetCameraConfigMode("Default");
            break;
        case VehicleType::Copter:
        case VehicleType::Aircraft: {
            // For a helicopter, ground contact is enough. An aircraft must also be slower than
            // DropFromSpeedMoto, so one rolling fast along the ground is still jumped from.
            const bool grounded = vehicle.OnGround &&
                                  (vehicle.GetVehicleType() == VehicleType::Copter || speed < DropFromSpeedMoto);
            ResetCharacterHipsPlace();
            if (grounded)
                player.GetInOutVehicle(false, false, vehicle, false);
            else
                player.JumpOutFromVehicle(true,
                                          vehicle.GetVehicleType() == VehicleType::Copter
                                              ? JumpOutFromHelicopterAnimationLenght
                                              : JumpOutFromAircraftAnimationLenght,
                                          false, false, true, true, &vehicle);
            break;
        }
        default: break;
    }
}

// Start and end of the exit are reported in one go. inVehicle is down before the first trigger,
// while sitInVehicle drops between the two. outFromCar makes the following button switches go
// through the delay until DelayedGetOutButton lowers it.
void PlayerInteractionsManager::EndOfExit(DrivableVehicle& vehicle) {
    outFromCar = true;
    inVehicle = false;
    PullTrigger(static_cast<int>(PlayerActionTriggerTypes::OnVehicleExitStart), vehicle);
    sitInVehicle = false;
    PullTrigger(static_cast<int>(PlayerActionTriggerTypes::OnVehicleExitEnd), vehicle);
}

// Handles death inside a vehicle and does nothing on foot. The common exit runs first; the switch
// after it then decides what happens to the body.
void PlayerInteractionsManager::DieInCar() {
    if (!inVehicle) return;
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance()) {
        dieManager->dieInCar = true;
        dieManager->OnPlayerDie();
    }
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetMode(CameraManager::Type::Dead, false);
    // Death can come in the middle of an entry. Both flags are lowered because IsPossibleGetOut
    // refuses while either is up, and GetOutFromVehicle below would then return without doing
    // anything.
    MovePlayerToVehicle = false;
    StopTweakingSkeleton();
    Game::Player* player = Player();
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!player || !vehicle) return;
    if (player->IsTransformer) {
        InstantExitVehicle(false);
        return;
    }
    GetOutFromVehicle(true);
    switch (vehicle->GetVehicleType()) {
        case VehicleType::Car:
        case VehicleType::Tank:
        case VehicleType::Aircraft:
            ResetCharacterHipsPlace();
            player->JumpOutFromVehicle(false, vehicle->HasExitAnimation() ? JumpOutFromCarAnimationLenght : 0.0f, true,
                                       false, false, false, vehicle);
            break;
        case VehicleType::Motorbike:
            player->transform().setParent(nullptr, true);
            ResetCharacterHipsPlace();
            player->ReplaceOnRagdoll(false, false);
            break;
        case VehicleType::Bicycle: player->ReplaceOnRagdoll(false, false); break;
        case VehicleType::Copter:
            player->transform().setParent(nullptr, true);
            ResetCharacterHipsPlace();
            // In deep water no ragdoll is made here; the character stays as the water exit left
            // him.
            if (!vehicle->DeepInWater) player->ReplaceOnRagdoll(false, false);
            break;
        default: break;
    }
}

// Seats the player at once, without walk, obstacle or seat blend. It makes none of the checks of
// GetIntoVehicle beyond asking for a player, so the caller has to know that the vehicle may be
// entered.
void PlayerInteractionsManager::InstantEnterVehicle(DrivableVehicle& vehicle, bool isTransformer) {
    Game::Player* player = Player();
    if (!player) return;
    LastDrivableVehicle = engine::Ref<DrivableVehicle>(&vehicle);
    setRadio(vehicle, true);
    skeletonOfCharacter = engine::Ref<engine::Transform>(player->GetMetarig());
    characterHips = engine::Ref<engine::Transform>(player->GetHips());
    vehicle.Drive(*player);
    if (!isTransformer) {
        const VehicleSpecific* model = modelOf(vehicle);
        engine::Transform* seat = model ? model->PlayerSkeleton() : nullptr;
        // The seat's "metarig" child is preferred as the new parent of the hips; without one, the
        // seat skeleton itself is used.
        engine::GameObject* metarig = seat ? seat->gameObject().findChild("metarig") : nullptr;
        skeletonInVehicle = engine::Ref<engine::Transform>(metarig ? &metarig->transform() : seat);
        player->transform().setParent(&vehicle.transform(), true);
        if (engine::Transform* hips = characterHips.get())
            if (engine::Transform* seatRoot = skeletonInVehicle.get()) hips->setParent(seatRoot, true);
    }
    player->GetInOutVehicle(true, forceEnter, vehicle, false);
    player->ProceedDriverStatus(vehicle, true, 0.0f);
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    setMiniMapTarget(&vehicle.gameObject());
    inVehicle = true;
    PullTrigger(static_cast<int>(PlayerActionTriggerTypes::OnVehicleEnterStart), vehicle);
}

// Finds the vehicle from the character's direct parent instead of trusting LastDrivableVehicle,
// which is then set to it. Null means that he was not attached to a vehicle and nothing was
// changed. IsPossibleGetOut is not asked, so a running entry does not hold this exit back.
DrivableVehicle* PlayerInteractionsManager::InstantExitVehicle(bool) {
    Game::Player* player = Player();
    engine::Transform* parent = player ? player->transform().parent() : nullptr;
    DrivableVehicle* vehicle = parent ? parent->gameObject().get<DrivableVehicle>() : nullptr;
    if (!player || !vehicle) return nullptr;
    LastDrivableVehicle = engine::Ref<DrivableVehicle>(vehicle);
    if (VehicleController* logic = vehicle->Controller()) logic->StopVehicle(true);
    ResetCharacterHipsPlace();
    player->transform().setParent(nullptr, true);
    player->GetInOutVehicle(false, false, *vehicle, false);
    player->ResetRotation();
    setRadio(*vehicle, false);
    cameraBackToFoot(player);
    showCharacterControls();
    setMiniMapTarget(nullptr);
    vehicle->GetOut();
    player->ProceedDriverStatus(*vehicle, false, 0.0f);
    EndOfExit(*vehicle);
    return vehicle;
}

// Puts buttons, flags and triggers into the on-foot state without moving the character or touching
// the vehicle's driving logic. Without a held vehicle the triggers are left out, as they need one
// to pass along.
void PlayerInteractionsManager::ResetGetInOutButtons() {
    SwitchInOutVehicleButtons(true, false, true);
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    outFromCar = true;
    inVehicle = false;
    sitInVehicle = false;
    if (vehicle) {
        PullTrigger(static_cast<int>(PlayerActionTriggerTypes::OnVehicleExitStart), *vehicle);
        PullTrigger(static_cast<int>(PlayerActionTriggerTypes::OnVehicleExitEnd), *vehicle);
    }
}

void PlayerInteractionsManager::AddObstacle(DrivableVehicle& vehicle) {
    // The vehicle answers false when it already has an obstacle, so repeated calls do not list it
    // twice.
    if (vehicle.AddObstacle()) vehiclesWithObstacles.push_back(engine::Ref<DrivableVehicle>(&vehicle));
}

void PlayerInteractionsManager::RemoveObstacles() {
    for (const auto& held : vehiclesWithObstacles)
        if (DrivableVehicle* vehicle = held.get()) vehicle->RemoveObstacle();
    vehiclesWithObstacles.clear();
}

// Sets both buttons together and the icon of the offered vehicle. A player who is a transformer
// keeps his buttons untouched. After an exit, outFromCar sends even a switch without wait through
// the delay, so the sensing that asks every 0.1 s cannot bring the button back early.
void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait) {
    const Game::Player* player = Player();
    if (player && player->IsTransformer) return;
    engine::Button* getIn = GetInVehicleButton.get();
    engine::Button* getOut = GetOutVehicleButton.get();
    if (!getIn || !getOut) {
        engine::log::warning("GetOutButton or GetInButton is not set", this);
        return;
    }
    currentStateForGetInButton = vehicleIn;
    if (const DrivableVehicle* vehicle = LastDrivableVehicle.get())
        SwitchSpriteOnGetInButton(vehicle->GetVehicleType());
    if (wait || outFromCar) {
        // Earlier delayed switches go on: the get-in one reads the latest asked state.
        startRoutine(DelayedGetInButton());
        // Unlike the get-in state, this one is passed by value, so the routine applies what was
        // asked when it started.
        startRoutine(DelayedGetOutButton(vehicleOut));
    } else {
        getIn->gameObject().setActive(vehicleIn);
        getOut->gameObject().setActive(vehicleOut);
    }
}

engine::Routine PlayerInteractionsManager::DelayedGetInButton() {
    co_await engine::WaitSeconds{waitingTimeForVehicleButtons};
    if (engine::Button* getIn = GetInVehicleButton.get()) getIn->gameObject().setActive(currentStateForGetInButton);
}

engine::Routine PlayerInteractionsManager::DelayedGetOutButton(bool vehicleOut) {
    co_await engine::WaitSeconds{waitingTimeForVehicleButtons};
    if (engine::Button* getOut = GetOutVehicleButton.get()) getOut->gameObject().setActive(vehicleOut);
    // From here on, switches asked without wait act at once again.
    outFromCar = false;
}

// A type without a case leaves the icon on the last sprite shown.
void PlayerInteractionsManager::SwitchSpriteOnGetInButton(VehicleType vehicleType) {
    engine::Image* icon = m_EnterButtonIcon.get();
    if (!icon) return;
    const SpritesForGetInButton& s = GetInSprites;
    switch (vehicleType) {
        case VehicleType::Car: icon->sprite = s.Car; break;
        case VehicleType::Motorbike: icon->sprite = s.Motorbike; break;
        case VehicleType::Bicycle: icon->sprite = s.Bicycle; break;
        case VehicleType::Tank: icon->sprite = s.Tank; break;
        case VehicleType::Copter: icon->sprite = s.Copter; break;
        case VehicleType::Boat: icon->sprite = s.Boat; break;
        case VehicleType::Aircraft: icon->sprite = s.Aircraft; break;
        case VehicleType::Mech: icon->sprite = s.Mech; break;
        default: break;
    }
}

void PlayerInteractionsManager::MoveCharacterToSitPosition(engine::Transform& character,
                                                           const engine::Transform& sample, float tic) {
    // The hips leave the character's own skeleton and hang beside the seat's hips, so they follow
    // the vehicle. ResetCharacterHipsPlace has to bring them back.
    character.setParent(sample.parent());
    if (tic >= 1.0f) {
        character.setPosition(sample.position());
        character.setRotation(sample.rotation());
        return;
    }
    character.setPosition(engine::lerp(character.position(), sample.position(), std::clamp(tic, 0.0f, 1.0f)));
    character.setRotation(engine::slerp(character.rotation(), sample.rotation(), tic));
}

// Walks both skeletons together and pairs children by name at the same depth. Bones are turned but
// not moved, so the character keeps his own proportions. A bone without a namesake in the seat
// keeps its pose, along with everything below it; among equal names the first one counts.
void PlayerInteractionsManager::TweakingSkeleton(engine::Transform& character, const engine::Transform& sample,
                                                 float tic) {
    character.setRotation(tic >= 1.0f ? sample.rotation()
                                      : engine::slerp(character.rotation(), sample.rotation(), tic));
    for (std::size_t i = 0; i < character.childCount(); ++i) {
        engine::Transform& bone = character.child(i);
        const std::string_view name = bone.gameObject().name();
        for (std::size_t j = 0; j < sample.childCount(); ++j) {
            const engine::Transform& seatBone = sample.child(j);
            if (seatBone.gameObject().name() != name) continue;
            TweakingSkeleton(bone, seatBone, tic);
            break;
        }
    }
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!vehicle) return;
    const VehicleType type = vehicle->GetVehicleType();
    // Two-wheelers stop here, so for them the blend neither sets sitInVehicle nor reports the end
    // of the entry.
    if (type == VehicleType::Bicycle || type == VehicleType::Motorbike) return;
    sitInVehicle = true;
    if (PlayerManager* manager = PlayerManager::Instance())
        if (PlayerActionController* actions = manager->CurrentActionController.get()) {
            engine::Object* const objects[] = {vehicle};
            actions->PullActionTrigger(PlayerActionTriggerTypes::OnVehicleEnterEnd, objects);
        }
}

}  // namespace Game

namespace Game {

void PlayerInteractionsManager::onEnable() {
    // Built on the first enabling and kept over later ones. It is driven by onPhysicsStep, so
    // sensing rests while no physics steps run.
    if (!slowUpdateProc) slowUpdateProc.emplace([this] { SlowUpdate(); }, kSensingPeriod);
}

void PlayerInteractionsManager::onPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

// The offer pauses during a ride, so LastDrivableVehicle is not replaced by a vehicle passing by.
void PlayerInteractionsManager::SlowUpdate() {
    if (!inVehicle) ChooseNearestVehicle();
}

// Keeps the list free of duplicates. ChooseNearestVehicle treats a list of one as a case of its
// own, which a vehicle entered twice would miss.
void PlayerInteractionsManager::NewNearestVehicle(DrivableVehicle& vehicle) {
    for (const auto& held : nearestVehicles)
        if (held.get() == &vehicle) return;
    nearestVehicles.emplace_back(&vehicle);
}

void PlayerInteractionsManager::ClearNearestVehicle() { nearestVehicles.clear(); }

// Picks the vehicle to offer and forgets those at distanceForDisableGetIn or beyond. Dead
// references are dropped first because the rest uses the entries without testing them.
void PlayerInteractionsManager::ChooseNearestVehicle() {
    // Vehicles that went away (back to their pools) are forgotten.
    std::erase_if(nearestVehicles, [](const engine::Ref<DrivableVehicle>& v) { return !v.alive(); });
    const Game::Player* player = Player();
    if (nearestVehicles.empty() || !InteractionsAllowed() || !player) {
        SwitchInOutVehicleButtons(false, false, false);
        return;
    }
    const engine::Vec3 hero = player->transform().position();
    auto distanceTo = [hero](const DrivableVehicle& v) { return engine::distance(hero, v.transform().position()); };
    // A lone vehicle that cannot be entered right now goes on to the loop below, which still
    // forgets it once it is too far away.
    if (nearestVehicles.size() == 1 && nearestVehicles.front()->IsAbleToEnter()) {
        DrivableVehicle& only = *nearestVehicles.front();
        if (distanceTo(only) >= distanceForDisableGetIn) {
            nearestVehicles.clear();
            SwitchInOutVehicleButtons(false, false, false);
        } else {
            LastDrivableVehicle = engine::Ref<DrivableVehicle>(&only);
            SwitchInOutVehicleButtons(true, false, false);
        }
        return;
    }
    // With several vehicles around, the choice is frozen during the walk; otherwise he could
    // arrive at one vehicle while LastDrivableVehicle names another.
    if (player->MoveToCar) return;
    const float first = distanceTo(*nearestVehicles.front());
    // Collected here and erased after the loop, since erasing from the vector inside it would
    // invalidate the iteration.
    std::vector<DrivableVehicle*> far;
    for (const auto& held : nearestVehicles) {
        DrivableVehicle& vehicle = *held.get();
        const float d = distanceTo(vehicle);
        if (d >= distanceForDisableGetIn) {
            far.push_back(&vehicle);
        } else if (d <= first && vehicle.IsAbleToEnter()) {
            LastDrivableVehicle = engine::Ref<DrivableVehicle>(&vehicle);
            SwitchInOutVehicleButtons(true, false, false);
        }
    }
    std::erase_if(nearestVehicles, [&far](const engine::Ref<DrivableVehicle>& v) {
        return std::find(far.begin(), far.end(), v.get()) != far.end();
    });
}

}  // namespace Game
