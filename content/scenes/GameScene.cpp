#include <memory>

#include "content/hero/HeroTemplate.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/scenes/LoadSceneDemo.hpp"

namespace content {
namespace {

// Half the side of the flat ground the hero stands on until the city comes.
constexpr float kGroundHalfSize = 200.0f;

// A flat square of walkable ground at height 0.
void buildGround(engine::Scene& scene) {
    engine::GameObject& ground = scene.createObject("Ground");
    ground.setLayer(engine::Engine::current().settings().layerFromName("Walkable"));
    auto quad = std::make_shared<engine::CollisionMesh>();
    const float h = kGroundHalfSize;
    quad->vertices = {{-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    ground.addComponent<engine::MeshCollider>().setMesh(quad);
}

// The game scene: the ground, the hero at his spawn point with the managers
// that set him up, and the scene loader's sample, which goes back to the menu
// behind the default transition when L is pressed. The city and the game
// screens come with their subsystems.
void buildGame(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject("Game");
    root.addComponent<KX_Library::Common::LoadSceneDemo>().sceneName = "Menu";
    buildGround(scene);
    hero::spawnHero(scene, engine::Vec3::zero());
}

const bool registered = engine::SceneBuilders::add("Game", buildGame);

}  // namespace
}  // namespace content
