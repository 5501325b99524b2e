/*
 * Keeps a scene's root objects, owned in creation order; a new root is put in the list before the
 * world is asked whether it should be active.
 */
#include "engine/scene/Scene.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex, Kind kind)
    : world_(world), name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}

Scene::~Scene() { roots_.clear(); }

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject& Scene::createObject(std::string name, bool rect) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), this, rect));
    GameObject& object = *owned;
    roots_.push_back(std::move(owned));
    world_.refreshActive(object);
    return object;
}

// Compares names in root order, so the earliest wins among duplicates; inactive roots are found
// too, and null means no match.
GameObject* Scene::findRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

}  // namespace engine
