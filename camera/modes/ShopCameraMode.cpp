/*
 * Keeps a separate viewpoint object beside the followed transform and moves the camera towards it
 * a little each GameUpdate. Init and SetCameraTarget both place the viewpoint, so it reflects the
 * target's pose at that moment and is not recomputed per frame. Until a target has been set there
 * is no viewpoint, and the camera stays where it is.
 */
#include "camera/modes/ShopCameraMode.hpp"

#include "camera/manager/MultiCamera.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quat.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::ShopCameraMode, "Game.ShopCameraMode", Game::CameraMode) {}

namespace Game {

void ShopCameraMode::remapReferences(const engine::CloneMap& map) {
    CameraMode::remapReferences(map);
    positionFinder = map.map(positionFinder);
}

void ShopCameraMode::Init() {
    CameraMode::Init();
    PlaceViewpoint();
}

void ShopCameraMode::SetCameraTarget(engine::Transform* value) {
    SetTarget(value);
    PlaceViewpoint();
}

void ShopCameraMode::PlaceViewpoint() {
    engine::Transform* followed = target.get();
    if (!followed) return;
    // The object is made once and then reused for later targets.
    if (!positionFinder) {
        engine::Scene* scene = gameObject().scene();
        engine::GameObject& made =
            scene ? scene->createObject("Position Finder") : gameObject().createChild("Position Finder");
        positionFinder = engine::Ref<engine::GameObject>(made);
    }
    engine::Transform& finder = positionFinder->transform();
    // Sharing the target's parent puts both in the same local space, so the local pose copied
    // below means the same place.
    finder.setParent(followed->parent(), false);
    finder.setLocalRotation(followed->localRotation());
    const engine::Vec3 local = followed->localPosition();
    finder.setLocalPosition({Indent, local.y, local.z});
    // At practically the same position there is no direction to look in, so the copied rotation
    // stays.
    if ((followed->position() - finder.position()).sqrMagnitude() > 1e-10f) finder.lookAt(*followed);
}

void ShopCameraMode::GameUpdate() {
    engine::GameObject* viewpoint = positionFinder.get();
    MultiCamera* camera = ViewCamera.get();
    if (!viewpoint || !camera) return;
    engine::Transform& t = camera->transform();
    // At 0.01 a gap of 100 units becomes 99, then 98.01, so the glide slows as it arrives.
    const float share = engine::mathf::clamp01(CameraSpeed);
    t.setPosition(engine::lerp(t.position(), viewpoint->transform().position(), share));
    t.setRotation(engine::slerp(t.rotation(), viewpoint->transform().rotation(), CameraSpeed));
}

}  // namespace Game
