#include "content/city/District.hpp"
#include "content/city/DistrictBuilder.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "engine/math/Quat.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/scenes/LoadSceneDemo.hpp"

namespace content {
namespace {

// The game scene: the first district of the city, the hero at its spawn
// point with the managers that set him up, and the scene loader's sample,
// which goes back to the menu behind the default transition when L is
// pressed. The game screens come with their subsystems.
void buildGame(engine::Scene& scene) {
    engine::GameObject& district = city::BuildGameDistrict(scene);
    engine::GameObject& root = scene.createObject("Game");
    root.addComponent<KX_Library::Common::LoadSceneDemo>().sceneName = "Menu";
    const city::Spot spawn = district.get<city::District>()->Layout.spawn;
    hero::spawnHero(scene, spawn.position, engine::Quat::fromEuler({0.0f, spawn.yaw, 0.0f}));
}

const bool registered = engine::SceneBuilders::add("Game", buildGame);

}  // namespace
}  // namespace content
