#pragma once
// The game scene's camera rig: the main camera ("Camera": the engine camera,
// the stacked game camera, the camera collision and its configuration) and the
// camera root ("GameCamera") holding the input hub with its third-person
// preset, the camera manager with the effects, and one object per camera mode
// with its configuration (read from resources/Config/<class>.json). The
// manager starts in the third-person mode; the camera waits behind the
// point `targetAt` facing `targetRotation` until the manager is given its
// target (SetCameraTarget).
//
// Built before the hero, so that the hub is the one the hero's set-up finds.

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {
class Scene;
}  // namespace engine

namespace Game {
class CameraManager;
}

namespace content {

Game::CameraManager& buildGameCameraRig(engine::Scene& scene, engine::Vec3 targetAt, engine::Quat targetRotation);

}  // namespace content
