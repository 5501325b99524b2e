#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// Authoring tool that places configured traffic light sets onto the
// city's placeholder objects, under one container object named
// "Traffic Lights". Run while the city is being built, never during play.
class TrafficLightsGenerator : public engine::Behaviour {
    ENGINE_TYPE(TrafficLightsGenerator)

public:
    static constexpr const char* ContainerName = "Traffic Lights";

    // The car network's node container.
    engine::Ref<engine::GameObject> VehicleNodesContainer;
    // The name of the placeholders (and of the child of the light set that
    // takes a placeholder's place).
    std::string WorkpieceName;
    // The template of a configured light set, with a TrafficLight on it.
    engine::Ref<engine::GameObject> ConfigurateWorkpiecePrefab;
    // The container of the placed sets.
    engine::Ref<engine::GameObject> trafficLightsContainer;

    TrafficLightsGenerator() = default;
    TrafficLightsGenerator(const TrafficLightsGenerator&) = default;

    // Prepares the container; throws engine::Error("Vehicle nodes container
    // not found!") when VehicleNodesContainer is not set.
    void GenerateTrafficLightsPacks();
    // Finds the scene object named "Traffic Lights" and destroys its
    // children at once, or creates it; it becomes trafficLightsContainer.
    void InitTrafficLightsContainer();
    // Prepares the container, then puts one instance of the configured set
    // on every placeholder named WorkpieceName (in scene order, inactive
    // ones included), its RedFirst alternating false, true, false ...: the
    // instance's child named WorkpieceName takes the placeholder's world
    // position and rotation, and the placeholder is hidden. Returns how many
    // sets were placed.
    int GenerateTrafficLightsOnWorkpiece();
    // Removes destroyed objects from every placed light's object lists.
    void ClearTrafficLightsLinks();
};

}  // namespace Game
