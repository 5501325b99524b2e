/*
 * Rebuilds the placed light sets from scratch: the container is found or created and emptied, then
 * one copy of the template is put on each placeholder and the placeholder is hidden. Placeholders
 * and the anchor inside a set share the name WorkpieceName, so the search has to leave out the
 * container and the template. trafficLightsContainer carries the container from
 * InitTrafficLightsContainer to the other methods.
 */
#include "city/traffic/TrafficLightsGenerator.hpp"

#include <algorithm>
#include <vector>

#include "city/traffic/TrafficLight.hpp"
#include "engine/core/Error.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::TrafficLightsGenerator, "Game.TrafficLightsGenerator", engine::Behaviour) {}

namespace {

bool within(const engine::GameObject& o, const engine::GameObject* tree) {
    return tree && (&o == tree || o.isChildOf(*tree));
}

// Every object of the scene named `name`, in hierarchy order, inactive ones
// included, outside the two trees (the container and the set's template).
std::vector<engine::GameObject*> objectsNamed(engine::Scene& scene, const std::string& name,
                                              const engine::GameObject* skip, const engine::GameObject* skipToo) {
    std::vector<engine::GameObject*> found;
    for (const auto& root : scene.roots())
        root->forEachInTree([&](engine::GameObject& o) {
            if (o.name() == name && !within(o, skip) && !within(o, skipToo)) found.push_back(&o);
        });
    return found;
}

engine::GameObject* childNamed(engine::GameObject& root, const std::string& name) {
    engine::GameObject* found = nullptr;
    root.forEachInTree([&](engine::GameObject& o) {
        // The first match wins, and the root itself is left out, so a set that bears the name is
        // not taken for its own anchor.
        if (!found && &o != &root && o.name() == name) found = &o;
    });
    return found;
}

}  // namespace

void TrafficLightsGenerator::InitTrafficLightsContainer() {
    engine::Scene& scene = *gameObject().scene();
    engine::GameObject* container = nullptr;
    for (const auto& root : scene.roots())
        root->forEachInTree([&](engine::GameObject& o) {
            if (!container && o.name() == ContainerName) container = &o;
        });
    if (container) {
        // The pointers are copied first because destroying a child changes the list being walked.
        std::vector<engine::GameObject*> children;
        for (const auto& child : container->children()) children.push_back(child.get());
        for (engine::GameObject* child : children) gameObject().world().destroyNow(*child);
    } else {
        container = &scene.createObject(ContainerName);
    }
    trafficLightsContainer = engine::Ref<engine::GameObject>(container);
}

void TrafficLightsGenerator::GenerateTrafficLightsPacks() {
    // Checked before the container is touched, so a missing node container leaves the earlier sets
    // in place.
    if (!VehicleNodesContainer) throw engine::Error("Vehicle nodes container not found!");
    InitTrafficLightsContainer();
}

int TrafficLightsGenerator::GenerateTrafficLightsOnWorkpiece() {
    InitTrafficLightsContainer();
    if (!ConfigurateWorkpiecePrefab) return 0;
    engine::GameObject& container = *trafficLightsContainer;
    // Collected before the first set is created, so the list does not change while sets are added.
    const std::vector<engine::GameObject*> placeholders =
        objectsNamed(*gameObject().scene(), WorkpieceName, &container, ConfigurateWorkpiecePrefab.get());
    bool redFirst = false;
    for (engine::GameObject* placeholder : placeholders) {
        engine::GameObject& set = gameObject().world().instantiate(*ConfigurateWorkpiecePrefab, &container.transform());
        if (TrafficLight* light = set.getInChildren<TrafficLight>(true)) light->RedFirst = redFirst;
        redFirst = !redFirst;
        if (engine::GameObject* anchor = childNamed(set, WorkpieceName)) {
            // The set keeps its offset to the anchor child.
            engine::Transform& s = set.transform();
            const engine::Vec3 offset = s.inverseTransformPoint(anchor->transform().position());
            const engine::Quat turn = s.rotation().inverse() * anchor->transform().rotation();
            // Solves set rotation * turn = placeholder rotation; the position below then solves
            // set position + rotation * offset = placeholder position. With no rotation, offset
            // (2, 0, 0) and a placeholder at (10, 0, 5), the set goes to (8, 0, 5).
            const engine::Quat rotation = placeholder->transform().rotation() * turn.inverse();
            s.setRotation(rotation);
            s.setPosition(placeholder->transform().position() - rotation * offset);
        } else {
            set.transform().setPosition(placeholder->transform().position());
            set.transform().setRotation(placeholder->transform().rotation());
        }
        // A later run still finds it, because objectsNamed includes inactive objects.
        placeholder->setActive(false);
    }
    return static_cast<int>(placeholders.size());
}

void TrafficLightsGenerator::ClearTrafficLightsLinks() {
    if (!trafficLightsContainer) return;
    // Only the handles go; the colour entries and their times stay, so entry indexes keep matching
    // the colour values.
    for (TrafficLight* light : trafficLightsContainer->getAllInChildren<TrafficLight>(true))
        for (TrafficLight::LightObjects& e : light->LightAndObjects)
            std::erase_if(e.Objects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
}

}  // namespace Game
