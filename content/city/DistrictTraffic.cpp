/*
 * Furnishes a district with traffic lights and with the objects that set the mix of pedestrians.
 * For the lights it marks the crossings with placeholders, builds one light set as a pattern, lets
 * a generator place copies on the placeholders, and then removes the pattern and the generator.
 * The crossings and the lane width come from the road network code, so lights and car lanes line
 * up.
 */
#include "content/city/DistrictTraffic.hpp"

#include <algorithm>
#include <string>

#include "city/traffic/CivilianWeightObject.hpp"
#include "city/traffic/TrafficLight.hpp"
#include "city/traffic/TrafficLightsGenerator.hpp"
#include "content/city/DistrictRoads.hpp"
#include "content/npc/NpcTemplates.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Quat.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace content::city {

using engine::GameObject;
using engine::Vec3;
using Color = Game::TrafficLight::TrafficLightColor;

namespace {

// A light set for the traffic along its local z: lamps per colour, and under
// red a box across the right-hand lanes of each approach, just short of the
// lane ends (lanes x the lane width from the crossing).
GameObject& lightSet(GameObject& parent, int lanes) {
    GameObject& set = parent.createChild("TrafficLightSet");
    // The pattern is built switched off; placeLights switches on the placed sets once they are all
    // there.
    set.setActive(false);
    set.createChild(std::string(DistrictTrafficNames::Workpiece));
    Game::TrafficLight& light = set.addComponent<Game::TrafficLight>();
    const char* lampNames[] = {"Red lamp", "Yellow lamp", "Green lamp"};
    const Color colors[] = {Color::Red, Color::Yellow, Color::Green};
    // In the order of `colors`. Red has to stay first, because the stop boxes below are added to
    // entry 0.
    const float times[] = {kRedTime, kYellowTime, kGreenTime};
    for (int i = 0; i < 3; ++i) {
        GameObject& lamp = set.createChild(lampNames[i]);
        lamp.transform().setLocalPosition({0.0f, 4.0f, 0.0f});
        light.LightAndObjects.push_back({colors[i], times[i], {engine::Ref<GameObject>(lamp)}});
    }
    const int layer = engine::Engine::current().settings().layerFromName(Game::TrafficLight::TrafficObstaclesLayerName);
    const float across = static_cast<float>(lanes) * kCarLaneWidth;
    // With 2 lanes, `across` is 6 m and the boxes stand 7 m from the crossing's centre, 1 m beyond
    // the lane ends.
    const float stop = across + 1.0f;
    // Traffic towards +z arrives from -z and keeps to +x, so its box covers x from 0 to `across`;
    // the oncoming side is the same turned by half a turn.
    const Vec3 centres[] = {{across * 0.5f, 1.0f, -stop}, {-across * 0.5f, 1.0f, stop}};
    for (int i = 0; i < 2; ++i) {
        GameObject& box = set.createChild("Stop " + std::to_string(i));
        // A negative index means there is no layer to assign, and the box keeps the one it was
        // created with.
        if (layer >= 0) box.setLayer(layer);
        box.transform().setLocalPosition(centres[i]);
        engine::BoxCollider& collider = box.addComponent<engine::BoxCollider>();
        collider.setSize({across, 2.0f, 0.5f});
        collider.setIsTrigger(true);
        light.LightAndObjects[0].Objects.push_back(engine::Ref<GameObject>(box));
    }
    return set;
}

int placeLights(GameObject& root, const DistrictLayout& layout) {
    GameObject& places = root.createChild(std::string(DistrictTrafficNames::Places));
    for (const StreetCrossing& crossing : DistrictStreetCrossings(layout)) {
        // Outer corners, where two streets merely bend into each other, get no lights. A grid of 5
        // by 5 street lines has 25 crossings, 4 of them corners, so 21 crossings get 42
        // placeholders.
        if (crossing.streets < 3) continue;
        for (float yaw : {0.0f, 90.0f}) {
            GameObject& place = places.createChild(std::string(DistrictTrafficNames::Workpiece));
            place.transform().setPosition(crossing.position);
            place.transform().setRotation(engine::Quat::fromEuler({0.0f, yaw, 0.0f}));
        }
    }
    // The same sum as for the car nodes; if the two differed, the stop boxes would not match the
    // lanes.
    const int lanes = std::max(1, static_cast<int>(layout.parameters.streetWidth / 2.0f / kCarLaneWidth));
    GameObject& set = lightSet(root, lanes);
    Game::TrafficLightsGenerator& generator = root.addComponent<Game::TrafficLightsGenerator>();
    // The generator needs the placeholder name and the pattern before it runs, and the
    // placeholders must already stand under the root.
    generator.WorkpieceName = std::string(DistrictTrafficNames::Workpiece);
    generator.ConfigurateWorkpiecePrefab = engine::Ref<GameObject>(set);
    const int placed = generator.GenerateTrafficLightsOnWorkpiece();
    for (const auto& child : generator.trafficLightsContainer->children()) child->setActive(true);
    engine::World& world = root.world();
    // Removed only after the copies are made and switched on, so that the pattern does not stay
    // behind as an extra light set.
    world.destroyNow(set);
    world.destroyNow(generator);
    return placed;
}

}  // namespace

void PlaceDistrictPedestrianWeights(GameObject& root, const DistrictLayout& layout) {
    engine::World& world = root.world();
    GameObject* male = world.templateObject(npc::kPedestrianMale);
    GameObject* female = world.templateObject(npc::kPedestrianFemale);
    // Checked before anything is created, so a missing template leaves the district as it was.
    if (!male || !female) {
        engine::log::error("District: the pedestrian templates are missing; the district has no pedestrian mix");
        return;
    }
    // An existing "Points" object is reused, so that other things kept under it stay together.
    GameObject* points = root.findChild("Points");
    GameObject& parent = (points ? *points : root.createChild("Points")).createChild("PedestrianWeights");
    const Plan& b = layout.bounds;
    const struct {
        float x, z, malePercent;
    } quarters[] = {{0.25f, 0.25f, 60.0f}, {0.75f, 0.25f, 40.0f}, {0.25f, 0.75f, 50.0f}, {0.75f, 0.75f, 70.0f}};
    int i = 0;
    for (const auto& q : quarters) {
        GameObject& o = parent.createChild("PedestrianWeight " + std::to_string(i++));
        // The fractions place each object at the middle of its quarter: for bounds from -100 to
        // 100, 0.25 gives -50 and 0.75 gives 50.
        o.transform().setPosition({b.minX + b.width() * q.x, 0.0f, b.minZ + b.depth() * q.z});
        Game::CivilianWeightObject& w = o.addComponent<Game::CivilianWeightObject>();
        // The two shares add up to 100: 60 for the male template leaves 40 for the female one.
        w.Distribution.Chances = {{engine::Ref<GameObject>(male), q.malePercent},
                                  {engine::Ref<GameObject>(female), 100.0f - q.malePercent}};
    }
}

int PlaceDistrictTrafficLights(GameObject& root, const DistrictLayout& layout) { return placeLights(root, layout); }

}  // namespace content::city
