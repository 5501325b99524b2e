/*
 * Pins the main camera to CameraPosition while this part plays. StartScene puts a pooled camera
 * mode in force and keeps the camera's transform, onPostUpdate writes the pose again, and EndScene
 * hands the mode back and decides whether the normal one returns. It relies on the manager calling
 * Init before StartScene, because mainManager is read there.
 */
#include "world/cutscenes/CustscenCameraControl.hpp"

#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/cutscenes/CutsceneManager.hpp"

namespace Game {

using GlobalComponent::PoolManager;

ENGINE_REGISTER_TYPE(Game::CustscenCameraControl, "Game.CustscenCameraControl", engine::Behaviour) {}

void CustscenCameraControl::remapReferences(const engine::CloneMap& map) {
    Cutscene::remapReferences(map);
    CameraMode = map.map(CameraMode);
    Target = map.map(Target);
    CameraPosition = map.map(CameraPosition);
    cameraTransform = map.map(cameraTransform);
    cameraMode = map.map(cameraMode);
}

void CustscenCameraControl::StartScene() {
    Cutscene::StartScene();
    Player* player = PlayerInteractionsManager::CurrentPlayer();
    Target = engine::Ref<engine::Transform>(player ? &player->transform() : nullptr);
    CameraManager* cameras = CameraManager::Instance();
    PoolManager* pools = PoolManager::InstanceOrNull();
    if (cameras && pools && CameraMode) {
        // CameraMode is the template and cameraMode the instance taken for this run; EndScene
        // returns the instance.
        cameraMode = engine::Ref<Game::CameraMode>(pools->GetFromPool(*CameraMode));
        if (Game::CameraMode* mode = cameraMode.get()) {
            cameras->SetMode(mode, false);
            mode->SetTarget(Target.get());
        }
    }
    engine::Camera* camera = engine::Camera::main();
    cameraTransform = engine::Ref<engine::Transform>(camera ? &camera->transform() : nullptr);
    HoldCamera();
    // The next frame's camera part takes the camera over without a switch back.
    isChangeMode = true;
    // In the last frame the index asked for is past the end, so FrameHas answers false and
    // isChangeMode stays true.
    if (CutsceneManager* manager = mainManager.get())
        if (manager->FrameHas<CustscenCameraControl>(manager->CurrentIndex() + 1)) isChangeMode = false;
}

// Repeated after the update, so that movement given to the camera in the meantime does not stay.
void CustscenCameraControl::onPostUpdate() {
    if (IsPlaying) HoldCamera();
}

void CustscenCameraControl::HoldCamera() {
    engine::Transform* camera = cameraTransform.get();
    engine::Transform* place = CameraPosition.get();
    if (!camera || !place) return;
    camera->setPosition(place->position());
    camera->setRotation(place->rotation());
}

void CustscenCameraControl::EndScene(bool isCheck) {
    Cutscene::EndScene(isCheck);
    if (PoolManager* pools = PoolManager::InstanceOrNull(); pools && cameraMode) pools->ReturnToPool(cameraMode);
    cameraMode = engine::Ref<Game::CameraMode>();
    const CutsceneManager* manager = mainManager.get();
    // StopAllFrame clears the manager's init before it ends the parts, so a sequence cut short
    // restores the normal mode even when the next frame holds a camera part, which will not start
    // now.
    if (isChangeMode || !manager || !manager->Inited())
        if (CameraManager* cameras = CameraManager::Instance()) cameras->ResetCameraMode();
}

}  // namespace Game
