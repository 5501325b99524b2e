// The seated NPC driver's templates (see VehicleTemplates.hpp).
#include <string>

#include "city/DriverStatus.hpp"
#include "content/npc/NpcTemplates.hpp"
#include "content/skeletons/HumanoidSkeleton.hpp"
#include "content/vehicles/VehicleTemplates.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "vehicles/player/DummyDriver.hpp"

namespace content::vehicles {
namespace {

using engine::GameObject;
using engine::Ref;

// The skeleton is the whole template, so nothing else has to be set up here; the naming scheme
// passed along must stay the one that users of the bones expect.
void buildDriverModel(GameObject& root) {
    skeletons::buildHumanoidSkeleton(root, skeletons::SkeletonNaming::Metarig);
}

void buildDriverStatus(GameObject& root) {
    root.setLayer(engine::Engine::current().settings().layerFromName("Character"));
    engine::BoxCollider& box = root.addComponent<engine::BoxCollider>();
    box.setSize({0.5f, 0.8f, 0.5f});
    box.setIsTrigger(true);
    Game::DriverStatus& status = root.addComponent<Game::DriverStatus>();
    // The status points at the trigger box made just above on the same object, so the box has to
    // be added first. The hero's variant below adds no box and leaves MainCollider as the class
    // has it.
    status.MainCollider = Ref<engine::Collider>(&box);
}

// The hero's driver seat: the status alone (it sits in the vehicle's own box).
void buildPlayerDriverStatus(GameObject& root) { root.addComponent<Game::DriverStatus>(); }

// Nobody is seated or spawned here. The component gets references to three templates looked up by
// name in the current world, so an engine must be current and those names registered by then.
void buildDummyDriver(GameObject& root) {
    engine::World& world = engine::Engine::current().world();
    Game::DummyDriver& driver = root.addComponent<Game::DummyDriver>();
    driver.DriverModel = Ref<GameObject>(world.templateObject(kDriverModelTemplate));
    driver.DriverNPC = Ref<GameObject>(world.templateObject(npc::kPedestrianMale));
    driver.DriverVehStatusPrefab = Ref<GameObject>(world.templateObject(kNpcDriverStatusTemplate));
}

// The constant exists so that its initialiser runs during static initialisation. Engine::current()
// is called inside the builders and not here.
const bool registered = [] {
    engine::Templates::add(std::string(kDriverModelTemplate), buildDriverModel);
    engine::Templates::add(std::string(kNpcDriverStatusTemplate), buildDriverStatus);
    engine::Templates::add(std::string(kDummyDriverTemplate), buildDummyDriver);
    engine::Templates::add(std::string(kPlayerDriverStatusTemplate), buildPlayerDriverStatus);
    return true;
}();

}  // namespace
}  // namespace content::vehicles
