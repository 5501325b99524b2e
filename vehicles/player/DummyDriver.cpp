/*
 * Seats a pooled driver model in a vehicle and later swaps it for a pooled NPC that inherits the
 * driver's health. InitDriver comes first: both ways of leaving need its model, its vehicle and
 * driverOnVehicle, and clear that flag at once so a second call does nothing. InitOutOfVehicle
 * spreads the exit over time in the OutOfVehicle routine, while DropRagdoll finishes within one
 * call. The driver status object is borrowed separately, and pool callbacks keep the references to
 * it up to date.
 */
#include "vehicles/player/DummyDriver.hpp"

#include "city/DriverStatus.hpp"
#include "city/FactionsManager.hpp"
#include "city/npc/BaseControllerNPC.hpp"
#include "city/npc/BaseNPC.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/sensors/CharacterWaterSensor.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/VehicleSpecific.hpp"
#include "vehicles/VehicleStatus.hpp"

namespace Game {

using GlobalComponent::PoolManager;

ENGINE_REGISTER_TYPE(Game::DummyDriver, "Game.DummyDriver", engine::Behaviour) {}

namespace {

// The exit points a driver leaves by: forced out, dead, or on his own.
constexpr std::size_t kForcedExitPoint = 2;
constexpr std::size_t kDeadExitPoint = 4;
constexpr std::size_t kNormalExitPoint = 0;

// An index past the list gives nullptr, and the caller then leaves the NPC where it is. With three
// points, exits 0 and 2 can be found but exit 4 cannot.
const engine::Transform* enterPoint(const DrivableVehicle& vehicle, std::size_t index) {
    const auto& points = vehicle.VehiclePoints.EnterFromPositions;
    return index < points.size() ? points[index].get() : nullptr;
}

// The NPC's colliders as triggers and its body kinematic while it sits, and back.
void setSeated(engine::GameObject& npc, bool seated) {
    // Triggers do not push other bodies and a kinematic body ignores forces, so the NPC can be
    // carried inside the vehicle without shoving it.
    for (engine::Collider* collider : npc.getAllInChildren<engine::Collider>(true)) collider->setIsTrigger(seated);
    if (engine::Rigidbody* body = npc.get<engine::Rigidbody>()) body->setIsKinematic(seated);
}

void setControllerActive(BaseNPC& npc, bool active) {
    if (BaseControllerNPC* controller = npc.CurrentController()) controller->gameObject().setActive(active);
}

engine::Rigidbody* bodyUnder(engine::Transform* bone) {
    return bone ? bone->gameObject().get<engine::Rigidbody>() : nullptr;
}

// Books nothing unless the disturber belongs to the player's faction. The victim matters just for
// an attack; a crime ignores it, so null is fine there.
void bookAgainstPlayer(HitEntity* disturber, bool asCrime, HitEntity* victim) {
    if (!disturber || disturber->Faction != Faction::Player) return;
    FactionsManager* factions = FactionsManager::Find();
    if (!factions) return;
    if (asCrime)
        factions->CommitedACrime();
    else
        factions->PlayerAttackHuman(victim);
}

}  // namespace

void DummyDriver::remapReferences(const engine::CloneMap& map) {
    DriverModel = map.map(DriverModel);
    DriverNPC = map.map(DriverNPC);
    DriverVehStatusPrefab = map.map(DriverVehStatusPrefab);
    DriverStatus = map.map(DriverStatus);
    driverIdeal = map.map(driverIdeal);
    initedDriverModel = map.map(initedDriverModel);
    driverStatusGO = map.map(driverStatusGO);
    localDrivableVehicle = map.map(localDrivableVehicle);
    initedStatusNpc = map.map(initedStatusNpc);
}

HumanoidStatusNPC* DummyDriver::InitedStatusNPC() const { return initedStatusNpc.get(); }

// The new model's children lead the walk: a child with no namesake in the ideal keeps its own
// pose, and among ideal children of the same name the first one wins. A null ideal changes
// nothing, so callers can pass a skeleton that the vehicle may not have.
void DummyDriver::CopyTransformRecurse(const engine::Transform* idealModelTransform, engine::Transform* newModel) {
    if (!idealModelTransform || !newModel) return;
    newModel->setLocalPosition(idealModelTransform->localPosition());
    newModel->setLocalRotation(idealModelTransform->localRotation());
    newModel->setLocalScale(idealModelTransform->localScale());
    for (std::size_t i = 0; i < newModel->childCount(); ++i) {
        engine::Transform& child = newModel->child(i);
        const std::string_view name = child.gameObject().name();
        for (std::size_t j = 0; j < idealModelTransform->childCount(); ++j) {
            const engine::Transform& ideal = idealModelTransform->child(j);
            if (ideal.gameObject().name() != name) continue;
            CopyTransformRecurse(&ideal, &child);
            break;
        }
    }
}

void DummyDriver::InitDriver(DrivableVehicle& drivableVehicle) {
    const engine::GameObject* modelTemplate = DriverModel.get();
    if (!modelTemplate) return;
    PoolManager& pools = PoolManager::Instance();
    driverOnVehicle = true;
    engine::GameObject& model =
        pools.GetFromPool(*modelTemplate, drivableVehicle.transform().position(), drivableVehicle.transform().rotation());
    model.transform().setParent(&transform(), true);
    initedDriverModel = engine::Ref<engine::GameObject>(&model);
    localDrivableVehicle = engine::Ref<DrivableVehicle>(&drivableVehicle);
    const VehicleSpecific* specific = drivableVehicle.VehicleSpecificPrefab.get();

    // A status object still held is reused. Placing it and adding the return callback happen just
    // when a new one is borrowed, so a reused object does not get the callback twice.
    if (!driverStatusGO && DriverVehStatusPrefab) {
        engine::GameObject& statusObject = pools.GetFromPool(*DriverVehStatusPrefab);
        engine::GameObject* metarig = model.findChild("metarig");
        engine::GameObject* hips = metarig ? metarig->findChild("hips") : nullptr;
        // Falls back to the model's root when the bone path is not found.
        statusObject.transform().setParent(hips ? &hips->transform() : &model.transform(), false);
        if (specific) {
            statusObject.transform().setLocalPosition(specific->DriverStatusPosition);
            statusObject.transform().setLocalEulerAngles(specific->DriverStatusRotation);
        }
        driverStatusGO = engine::Ref<engine::GameObject>(&statusObject);
        pools.AddBeforeReturnEvent(statusObject, PoolManager::PoolEvent(*this, &DummyDriver::OnStatusReturned));
    }
    // Runs for a reused status object too, since the vehicle may differ. The second argument is
    // false for an armoured vehicle alone; a vehicle without a status counts as unarmoured.
    if (engine::GameObject* statusObject = driverStatusGO.get()) {
        DriverStatus = engine::Ref<Game::DriverStatus>(statusObject->get<Game::DriverStatus>());
        const VehicleStatus* vehicleStatus = drivableVehicle.GetVehicleStatus();
        if (Game::DriverStatus* status = DriverStatus.get())
            status->Init(gameObject(), !(vehicleStatus && vehicleStatus->IsArmored));
    }
    drivableVehicle.SetDummyDriver(this);
    pools.AddBeforeReturnEvent(gameObject(), PoolManager::PoolEvent(*this, &DummyDriver::OnDummyReturned));

    DriverDead = false;
    driverIdeal = engine::Ref<engine::Transform>(specific ? specific->Skeleton.get() : nullptr);
    // The root is posed as well, so the skeleton's local offset replaces the vehicle position
    // given when the model was borrowed. Without a skeleton that position stays.
    CopyTransformRecurse(driverIdeal.get(), &model.transform());
}

// Called by the pool as the status object goes back. Dropping both references makes the next
// InitDriver borrow a new object instead of using one that may be lent elsewhere.
void DummyDriver::OnStatusReturned(engine::GameObject&) {
    driverStatusGO = engine::Ref<engine::GameObject>();
    DriverStatus = engine::Ref<Game::DriverStatus>();
}

void DummyDriver::OnDummyReturned(engine::GameObject&) {
    // Covers a dummy that returns with its status object still out. If DeInitDriver has already
    // returned it, OnStatusReturned has emptied the reference and nothing happens here.
    if (driverStatusGO) PoolManager::Instance().ReturnToPool(driverStatusGO);
}

void DummyDriver::DeInitDriver() {
    // After OutOfVehicle has returned the model, this ends at once, and the status object goes
    // back through OnDummyReturned instead.
    if (!initedDriverModel) return;
    PoolManager& pools = PoolManager::Instance();
    pools.ReturnToPool(initedDriverModel);
    initedStatusNpc = engine::Ref<HumanoidStatusNPC>();
    driverIdeal = engine::Ref<engine::Transform>();
    initedDriverModel = engine::Ref<engine::GameObject>();
    if (driverStatusGO) pools.ReturnToPool(driverStatusGO);
}

void DummyDriver::DeInitTrafficDriver() {
    // No traffic driver component exists in the city yet: nothing to give back.
}

void DummyDriver::DriverDie() {
    DrivableVehicle* vehicle = localDrivableVehicle.get();
    const VehicleSpecific* specific = vehicle ? vehicle->VehicleSpecificPrefab.get() : nullptr;
    if (engine::GameObject* model = initedDriverModel.get())
        CopyTransformRecurse(specific ? specific->SkeletonDead.get() : nullptr, &model->transform());
    // OutOfVehicle reads this later to choose the exit point, the wait and the ragdoll. A vehicle
    // without a dead skeleton leaves the model in its seated pose.
    DriverDead = true;
    DeInitTrafficDriver();
    if (vehicle) vehicle->StopVehicle();
}

void DummyDriver::InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll) {
    DrivableVehicle* vehicle = localDrivableVehicle.get();
    if (!initedDriverModel || !driverOnVehicle || !vehicle || !DriverNPC) return;
    driverOnVehicle = false;
    // The vehicle turns neutral just when nobody has taken the wheel; a new driver's faction is
    // left alone.
    if (!vehicle->CurrentDriver)
        if (VehicleStatus* status = vehicle->GetVehicleStatus()) status->Faction = Faction::NoneFaction;

    PoolManager& pools = PoolManager::Instance();
    engine::GameObject& npcObject = pools.GetFromPool(*DriverNPC);
    BaseNPC* npc = npcObject.get<BaseNPC>();
    if (npc && npc->WaterSensor) npc->WaterSensor->Reset();
    if (npc) npc->ChangeController(BaseNPC::NPCControllerType::Smart);
    initedStatusNpc = engine::Ref<HumanoidStatusNPC>(npcObject.get<HumanoidStatusNPC>());

    // Sharing this object's parent carries the NPC along with it until OutOfVehicle detaches it.
    npcObject.transform().setParent(transform().parent(), true);
    setSeated(npcObject, true);
    // A wounded driver stays wounded: 40 health in the seat becomes 40 on the NPC.
    if (const Game::DriverStatus* status = DriverStatus.get())
        if (HumanoidStatusNPC* npcStatus = initedStatusNpc.get()) npcStatus->Health.Current = status->Health.Current;
    // The controller stays off while the get-out plays, so it cannot steer the NPC; OutOfVehicle
    // turns it on again.
    if (npc) setControllerActive(*npc, false);
    // The routine outlives this call, so the objects are passed as references that can be checked
    // again after each wait.
    startRoutine(OutOfVehicle(engine::Ref<engine::GameObject>(&npcObject), force, engine::Ref<HitEntity>(disturber),
                              isReplaceOnRagdoll));
}

engine::Routine DummyDriver::OutOfVehicle(engine::Ref<engine::GameObject> npcRef, bool force,
                                           engine::Ref<HitEntity> disturberRef, bool isReplaceOnRagdoll) {
    co_await engine::WaitEndOfFrame{};
    engine::GameObject* npcObject = npcRef.get();
    DrivableVehicle* vehicle = localDrivableVehicle.get();
    if (!npcObject || !vehicle) co_return;

    // Force is tested first for the exit point, but death is tested first for the wait below. A
    // dead driver who is forced out therefore uses exit 2 and waits 1.7 seconds.
    const std::size_t exit = force ? kForcedExitPoint : DriverDead ? kDeadExitPoint : kNormalExitPoint;
    if (const engine::Transform* point = enterPoint(*vehicle, exit)) {
        npcObject->transform().setPosition(point->position());
        npcObject->transform().setRotation(point->rotation());
    }
    // The seated model goes now; it is forgotten so that the later clean-up
    // does not give back a model the pool may already have lent again.
    if (initedDriverModel) PoolManager::Instance().ReturnToPool(initedDriverModel);
    initedDriverModel = engine::Ref<engine::GameObject>();
    const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.get();
    const float wait = DriverDead ? CorpseFallAnimationLength
                       : force    ? (specific ? specific->forceGetOutAnimationLength : 3.0f)
                                  : getOutAnimationLength;
    co_await engine::WaitSeconds{wait};

    npcObject = npcRef.get();
    if (!npcObject) co_return;
    BaseNPC* npc = npcObject->get<BaseNPC>();
    HumanoidStatusNPC* status = npcObject->get<HumanoidStatusNPC>();
    if (npc) setControllerActive(*npc, true);
    setSeated(*npcObject, false);
    // Detached with its world pose kept, so the NPC stays where the exit left it when the vehicle
    // drives on.
    npcObject->transform().setParent(nullptr, true);
    if (DriverDead) {
        // A corpse falls as a ragdoll that may not wake, and gets no push.
        if (status) status->ReplaceOnRagdoll(false);
        FinishLeaving(*npcObject, force, disturberRef.get());
        co_return;
    }
    if (npc) npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
    if (!isReplaceOnRagdoll || !status) {
        // Keeps the heading alone, so a tilted vehicle does not leave the NPC leaning: (20, 90, 5)
        // becomes (0, 90, 0).
        const engine::Vec3 euler = npcObject->transform().eulerAngles();
        npcObject->transform().setEulerAngles({0.0f, euler.y, 0.0f});
        FinishLeaving(*npcObject, force, disturberRef.get());
        co_return;
    }
    engine::GameObject* ragdoll = nullptr;
    status->ReplaceOnRagdoll(true, ragdoll);
    engine::Ref<engine::GameObject> ragdollRef(ragdoll);
    co_await engine::WaitPhysicsStep{};
    engine::Transform* hips = status->GetRagdollHips();
    engine::Rigidbody* hipsBody = bodyUnder(hips);
    engine::GameObject* spine = hips ? hips->gameObject().findChild("spine") : nullptr;
    engine::Rigidbody* spineBody = spine ? spine->get<engine::Rigidbody>() : nullptr;
    // Taken once before the loop, so the push keeps its direction even if this object turns
    // meanwhile.
    const engine::Vec3 up = transform().up();
    const engine::Vec3 forward = transform().forward();
    engine::Ref<engine::Rigidbody> hipsRef(hipsBody);
    engine::Ref<engine::Rigidbody> spineRef(spineBody);
    // On each step the hips get 70 upward and 1400 backward, and the spine 2000 backward. The
    // bodies are looked up again every time because a ragdoll can vanish between steps.
    for (int step = 0; step < ThrowOutSteps; ++step) {
        if (engine::Rigidbody* b = hipsRef.get()) b->addForce((up * 0.05f - forward) * 1400.0f);
        if (engine::Rigidbody* b = spineRef.get()) b->addForce(forward * -2000.0f);
        co_await engine::WaitPhysicsStep{};
    }
    // Finish runs even when the NPC is gone, so the vehicle is still stopped and this object
    // returned.
    if (engine::GameObject* npcLeft = npcRef.get()) FinishLeaving(*npcLeft, force, disturberRef.get());
    else Finish();
}

void DummyDriver::FinishLeaving(engine::GameObject& npcObject, bool force, HitEntity* disturber) {
    // A disturber alarms the NPC on a voluntary exit too, but a crime is booked just for a forced
    // one.
    if (disturber) {
        if (HumanoidStatusNPC* status = npcObject.get<HumanoidStatusNPC>()) status->OnStatusAlarm(disturber);
        if (force) bookAgainstPlayer(disturber, true, nullptr);
    }
    Finish();
}

void DummyDriver::Finish() {
    // Raised before the clean-up, while the vehicle reference is still set, and then cleared so
    // that the next use of this pooled object starts without old listeners.
    DummyExitEvent.raise();
    DummyExitEvent.clear();
    if (DrivableVehicle* vehicle = localDrivableVehicle.get()) vehicle->StopVehicle();
    DeInitTrafficDriver();
    DeInitDriver();
    // Comes last, because the pool may lend this object out again from here on.
    PoolManager::Instance().ReturnToPool(*this);
}

void DummyDriver::DropRagdoll(HitEntity* disturber, engine::Vec3 direction, bool canWakeUp, bool isOnWater,
                              float waterHight) {
    DrivableVehicle* vehicle = localDrivableVehicle.get();
    engine::GameObject* model = initedDriverModel.get();
    // Uses the same flag as InitOutOfVehicle, so whichever starts first shuts out the other.
    if (!model || !driverOnVehicle || !vehicle || !DriverNPC) return;
    driverOnVehicle = false;
    PoolManager& pools = PoolManager::Instance();
    engine::GameObject& npcObject = pools.GetFromPool(*DriverNPC);
    BaseNPC* npc = npcObject.get<BaseNPC>();
    HumanoidStatusNPC* status = npcObject.get<HumanoidStatusNPC>();
    if (status)
        if (const Game::DriverStatus* seat = DriverStatus.get()) status->Health.Current = seat->Health.Current;

    const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.get();
    engine::GameObject* npcModel = npc ? npc->RootModel.get() : nullptr;
    if (npcModel) CopyTransformRecurse(specific ? specific->Skeleton.get() : nullptr, &npcModel->transform());
    npcObject.transform().setPosition(model->transform().position());
    npcObject.transform().setRotation(model->transform().rotation());
    // The pose copy also gave the NPC's model root the skeleton's seat offset. The NPC itself
    // already stands where the seated model was, so the offset is zeroed to keep it from counting
    // twice.
    if (npcModel) npcModel->transform().setLocalPosition(engine::Vec3::zero());
    if (npc) npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;

    if (disturber && npc) {
        npc->ChangeController(BaseNPC::NPCControllerType::Smart);
        if (status) status->OnStatusAlarm(disturber);
        // A driver who cannot wake up is booked as a crime, one who can as an attack. The seat's
        // status serves as the victim, so this must come before DeInitDriver lets go of it.
        bookAgainstPlayer(disturber, !canWakeUp, DriverStatus.get());
    }
    if (status) {
        status->IsInWater = isOnWater;
        status->LastWaterHeight = waterHight - 1.6f;
        engine::GameObject* ragdoll = nullptr;
        status->ReplaceOnRagdoll(canWakeUp, ragdoll);
        // A single push scaled by the length of direction: length 1 gives 20000, length 0.5 gives
        // 10000.
        if (engine::Rigidbody* hips = bodyUnder(status->GetRagdollHips())) hips->addForce(direction * DropForce);
    }
    vehicle->StopVehicle();
    DeInitTrafficDriver();
    // The model goes back only now, since its position and rotation were needed to place the NPC.
    DeInitDriver();
    pools.ReturnToPool(*this);
}

}  // namespace Game
