/*
 * Builds the camera rig as two object trees: the camera itself, and a root with the input hub, the
 * manager, its effects and one child per camera mode. Each tree is assembled inactive and then
 * switched on, the camera first, so it is already awake when the manager starts. The manager is
 * tied to the camera and to its starting mode just before its own tree wakes.
 */
#include "content/scenes/GameCameraRig.hpp"

#include "camera/collision/CameraCollision.hpp"
#include "camera/config/CarConfig.hpp"
#include "camera/config/CollisionConfig.hpp"
#include "camera/config/DeadConfig.hpp"
#include "camera/config/EmptyConfig.hpp"
#include "camera/config/FlyConfig.hpp"
#include "camera/config/ThirdPersonConfig.hpp"
#include "camera/effects/EffectManager.hpp"
#include "camera/effects/Fall.hpp"
#include "camera/effects/FireKick.hpp"
#include "camera/framework/CameraInstance.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/input/ThirdPersonInput.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/modes/DeadCameraMode.hpp"
#include "camera/modes/EmptyCameraMode.hpp"
#include "camera/modes/FlyCameraMode.hpp"
#include "camera/modes/ThirdPersonCameraMode.hpp"
#include "camera/modes/VehicleCameraMode.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"

namespace content {
namespace {

// Behind and above where the target will stand, where the third-person mode
// takes over from.
constexpr engine::Vec3 kCameraOffset{0.0f, 2.0f, -4.0f};

// Puts a mode and its configuration on one new child of the root. The root must still be inactive,
// so that the mode does not wake before its configuration has been added beside it.
template <class Mode, class ModeConfig>
Mode& addMode(engine::GameObject& root, const char* name) {
    engine::GameObject& o = root.createChild(name);
    Mode& mode = o.addComponent<Mode>();
    o.addComponent<ModeConfig>();
    return mode;
}

}  // namespace

Game::CameraManager& buildGameCameraRig(engine::Scene& scene, engine::Vec3 targetAt, engine::Quat targetRotation) {
    engine::GameObject& cameraObject = scene.createObject("Camera");
    cameraObject.setActive(false);
    // The offset is turned with the target, so the camera starts behind its back whichever way it
    // faces. With no rotation and a target at (10, 0, 5) it stands at (10, 2, 1).
    cameraObject.transform().setPosition(targetAt + targetRotation * kCameraOffset);
    cameraObject.transform().setRotation(targetRotation);
    cameraObject.addComponent<engine::Camera>().isMain = true;
    Game::MultiCamera& camera = cameraObject.addComponent<Game::MultiCamera>();
    cameraObject.addComponent<Game::CameraCollision>();
    cameraObject.addComponent<Game::CollisionConfig>();
    // Switched on only now, so the collision component wakes with its configuration already on the
    // object.
    cameraObject.setActive(true);

    // The name comes from CameraInstance's own constant, so the two cannot drift apart; do not
    // replace it with a literal.
    engine::GameObject& root = scene.createObject(std::string(Game::CameraInstance::RootName));
    root.setActive(false);
    engine::GameObject& input = root.createChild("CameraInput");
    input.addComponent<Game::Character::Input::InputManager>();
    input.addComponent<Game::Character::Input::ThirdPersonInput>();
    engine::GameObject& managerObject = root.createChild("CameraManager");
    Game::CameraManager& manager = managerObject.addComponent<Game::CameraManager>();
    managerObject.addComponent<Game::EffectManager>();
    // The recoil of the hero's heavy guns stands ready before his first shot.
    managerObject.addComponent<Game::FireKick>();
    // The dip of a landing: the spring pushed down over the first steps and
    // back within about half a second.
    Game::Fall& dip = managerObject.addComponent<Game::Fall>();
    // These values are set while the root is inactive, so they are in place before the effect
    // wakes.
    dip.Length = 0.6f;
    dip.FadeIn = 0.05f;
    dip.FadeOut = 0.3f;
    dip.Mass = 1.0f;
    dip.Strength = 60.0f;
    dip.Damping = 8.0f;
    dip.Force = 1.5f;
    dip.ForceFrames = 4;

    // The only mode whose reference is kept, because the manager needs it below as the one to
    // start in.
    Game::ThirdPersonCameraMode& thirdPerson =
        addMode<Game::ThirdPersonCameraMode, Game::ThirdPersonConfig>(root, "ThirdPerson");
    // The remaining modes are not handed to the manager here; they exist only as children of the
    // root, next to the manager's object.
    addMode<Game::VehicleCameraMode, Game::CarConfig>(root, "Vehicle");
    addMode<Game::FlyCameraMode, Game::FlyConfig>(root, "Fly");
    addMode<Game::DeadCameraMode, Game::DeadConfig>(root, "Dead");
    addMode<Game::EmptyCameraMode, Game::EmptyConfig>(root, "Empty");

    // Both references must be set before the root is switched on, since the manager wakes then and
    // starts from them.
    manager.ViewCamera = engine::Ref<Game::MultiCamera>(&camera);
    manager.ActivateModeOnStart = engine::Ref<Game::CameraMode>(&thirdPerson);
    root.setActive(true);
    return manager;
}

}  // namespace content
