#include "vehicles/PlayerInteractionsManager.hpp"

#include "camera/manager/CameraManager.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "vehicles/DrivableVehicle.hpp"

namespace Game {

engine::Ref<PlayerInteractionsManager> PlayerInteractionsManager::instance;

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
        inVehicle = true;
        player->GetInOutVehicle(true, false, *vehicle, false);
        player->ProceedDriverStatus(*vehicle, true, 0.0f);
        sitInVehicle = true;
    } else {
        sitInVehicle = false;
        player->ProceedDriverStatus(*vehicle, false, 0.0f);
        player->GetInOutVehicle(false, false, *vehicle, false);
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

}  // namespace Game
