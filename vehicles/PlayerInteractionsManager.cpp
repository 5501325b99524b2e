#include "vehicles/PlayerInteractionsManager.hpp"

#include <algorithm>

#include "camera/manager/CameraManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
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

PlayerInteractionsManager* PlayerInteractionsManager::Instance() {
    if (PlayerInteractionsManager* live = instance.get()) return live;
    PlayerInteractionsManager* found = engine::Engine::current().world().findFirst<PlayerInteractionsManager>();
    instance = engine::Ref<PlayerInteractionsManager>(found);
    return found;
}

Game::Player* PlayerInteractionsManager::Player() const {
    PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->Player.get() : nullptr;
}

Game::Player* PlayerInteractionsManager::CurrentPlayer() {
    PlayerInteractionsManager* manager = Instance();
    return manager ? manager->Player() : nullptr;
}

void PlayerInteractionsManager::TeleportPlayerToPosition(engine::Vec3 position) {
    Game::Player* player = Player();
    if (!player) return;
    player->transform().setPosition(position);
    player->transform().setRotation(engine::Quat::identity());
    if (engine::Rigidbody* body = player->gameObject().get<engine::Rigidbody>()) {
        body->setPosition(position);
        body->setRotation(engine::Quat::identity());
    }
}

bool PlayerInteractionsManager::IsAbleToInteractWithVehicle() const {
    const Game::Player* player = Player();
    if (!player || !LastDrivableVehicle || player->Dead) return false;
    // No entry starts in the middle of a kick; leaving is never held up by one.
    if (!inVehicle && SuperKick::isInKickState()) return false;
    if (const auto* driver = player->animController.get()) {
        if (driver->tweakStart) return false;
        if (!inVehicle && !driver->AnimOnGround) return false;
    }
    return true;
}

void PlayerInteractionsManager::InteractionWithVehicle() {
    Game::Player* player = Player();
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!player || !vehicle) return;
    const bool gettingIn = !inVehicle;
    if (gettingIn) {
        RemoveObstacles();
        // The hero's skeleton and the seat skeleton of the vehicle's model.
        skeletonOfCharacter = engine::Ref<engine::Transform>(player->GetMetarig());
        characterHips = engine::Ref<engine::Transform>(player->GetHips());
        const VehicleSpecific* model = vehicle->gameObject().getInChildren<VehicleSpecific>();
        engine::Transform* seat = model ? model->PlayerSkeleton() : nullptr;
        skeletonInVehicle = engine::Ref<engine::Transform>(seat);
        const engine::GameObject* seatHips = seat ? seat->gameObject().findChild("mixamorig:Hips") : nullptr;
        driverHips = engine::Ref<engine::Transform>(seatHips ? &seatHips->transform() : nullptr);
        inVehicle = true;
        player->GetInOutVehicle(true, false, *vehicle, false);
        player->ProceedDriverStatus(*vehicle, true, 0.0f);
        SwitchInOutVehicleButtons(false, true, true);
        sitInVehicle = true;
    } else {
        sitInVehicle = false;
        player->ProceedDriverStatus(*vehicle, false, 0.0f);
        player->GetInOutVehicle(false, false, *vehicle, false);
        SwitchInOutVehicleButtons(true, false, true);
        outFromCar = true;
        inVehicle = false;
    }
}

void PlayerInteractionsManager::DieInCar() {
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance()) {
        dieManager->dieInCar = true;
        dieManager->OnPlayerDie();
    }
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetMode(CameraManager::Type::Dead, false);
    Game::Player* player = Player();
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!player) return;
    if (vehicle) player->ProceedDriverStatus(*vehicle, false, 0.0f);
    sitInVehicle = false;
    inVehicle = false;
    const float animationTime = vehicle && vehicle->HasExitAnimation() ? 1.05f : 0.0f;
    player->JumpOutFromVehicle(false, animationTime, true, false, false, false, vehicle);
}

void PlayerInteractionsManager::AddObstacle(DrivableVehicle& vehicle) {
    if (vehicle.AddObstacle()) vehiclesWithObstacles.push_back(engine::Ref<DrivableVehicle>(&vehicle));
}

void PlayerInteractionsManager::RemoveObstacles() {
    for (const auto& held : vehiclesWithObstacles)
        if (DrivableVehicle* vehicle = held.get()) vehicle->RemoveObstacle();
    vehiclesWithObstacles.clear();
}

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
    outFromCar = false;
}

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
    character.setParent(sample.parent());
    if (tic >= 1.0f) {
        character.setPosition(sample.position());
        character.setRotation(sample.rotation());
        return;
    }
    character.setPosition(engine::lerp(character.position(), sample.position(), std::clamp(tic, 0.0f, 1.0f)));
    character.setRotation(engine::slerp(character.rotation(), sample.rotation(), tic));
}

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
    if (type == VehicleType::Bicycle || type == VehicleType::Motorbike) return;
    sitInVehicle = true;
    if (PlayerManager* manager = PlayerManager::Instance())
        if (PlayerActionController* actions = manager->CurrentActionController.get()) {
            engine::Object* const objects[] = {vehicle};
            actions->PullActionTrigger(PlayerActionTriggerTypes::OnVehicleEnterEnd, objects);
        }
}

}  // namespace Game
