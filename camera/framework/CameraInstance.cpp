/*
 * Finds or creates the camera root object and caches a reference to it.
 */
#include "camera/framework/CameraInstance.hpp"

namespace Game {

engine::Ref<engine::GameObject> CameraInstance::root;

engine::GameObject& CameraInstance::GetCameraRoot() {
    // An empty reference falls through to a new search, so a destroyed root gets replaced.
    if (engine::GameObject* known = root.get()) return *known;
    engine::World& world = engine::Engine::current().world();
    engine::GameObject* found = world.find(RootName);
    if (!found) {
        // Without an active scene, the root goes into the persistent one.
        engine::Scene* scene = world.activeScene() ? world.activeScene() : &world.persistentScene();
        found = &scene->createObject(std::string(RootName));
    }
    root = engine::Ref<engine::GameObject>(found);
    return *found;
}

}  // namespace Game
