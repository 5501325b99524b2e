#include <string>

#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "player/body/PlayerDetector.hpp"
#include "world/locations/StripClub.hpp"

namespace content {
namespace {

// Where the interior stands: away from the district's streets, so that the
// additive scene never overlaps the city around it.
constexpr float kInteriorX = 2000.0f;

// The strip club's inside, loaded on top of the city while the player is in:
// the floor, the entry point, the exit trigger by the door and the visitors'
// spots in front of the stage.
void buildStripClub(engine::Scene& scene) {
    engine::GameObject& club = scene.createObject("StripClub");
    club.transform().setPosition({kInteriorX, 0.0f, 0.0f});

    engine::GameObject& floor = club.createChild("Floor");
    engine::BoxCollider& floorBox = floor.addComponent<engine::BoxCollider>();
    floorBox.setSize({30.0f, 1.0f, 30.0f});
    floorBox.setCenter({0.0f, -0.5f, 0.0f});

    engine::GameObject& entry = club.createChild("EnterPoint");
    entry.transform().setLocalPosition({0.0f, 0.1f, -10.0f});

    engine::GameObject& exit = club.createChild("ExitTrigger");
    exit.transform().setLocalPosition({0.0f, 1.0f, -13.0f});
    engine::BoxCollider& exitBox = exit.addComponent<engine::BoxCollider>();
    exitBox.setSize({3.0f, 2.0f, 1.0f});
    exitBox.setIsTrigger(true);
    auto& detector = exit.addComponent<Game::Character::CharacterController::PlayerDetector>();

    Game::StripClub& inside = club.addComponent<Game::StripClub>();
    inside.enterPoint = engine::Ref<engine::Transform>(&entry.transform());
    inside.triggerPoint = engine::Ref<Game::Character::CharacterController::PlayerDetector>(&detector);
    inside.MaxStaticVisitors = 4;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& spot = club.createChild("Spot" + std::to_string(i));
        spot.transform().setLocalPosition({static_cast<float>(i) * 2.0f - 5.0f, 0.0f, 6.0f});
        inside.spawnPoints.push_back(engine::Ref<engine::Transform>(&spot.transform()));
    }
}

const bool registered = engine::SceneBuilders::add("StripClub", buildStripClub);

}  // namespace
}  // namespace content
