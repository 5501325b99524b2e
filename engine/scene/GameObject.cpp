/*
 * Builds and tears down the nodes of a scene and changes their tag, layer, active state and place
 * among siblings. Ownership runs downward through the lists of children and components, while
 * parent_ and owner_ are plain pointers back up. Attachment and activity changes go to the world
 * once the fields they concern are set, since its callbacks may run before the call returns.
 */
#include "engine/scene/GameObject.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/ChildList.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene, bool rect) : name_(std::move(name)), scene_(scene) {
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->owner_ = this;
    // The transform does not pass through attachComponent, so its owner and woken mark are set by
    // hand.
    t->woken_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
    componentsChanged();
    // parent_ is still null at this point; createChild links the object after the constructor
    // returns.
    scene_->world().onCreated(*transform_);
}

GameObject::~GameObject() {
    // Children first, so that no child outlives the object it hangs under.
    children_.clear();
    World& world = scene_->world();
    // Every component is reported before the first one is freed, so the world is never handed a
    // dead one.
    for (const auto& c : components_) world.onFreeing(*c);
    components_.clear();
    componentsChanged();
}

World& GameObject::world() const { return scene_->world(); }

void GameObject::setTag(std::string tag) {
    if (!world().isTagDefined(tag)) {
        log::error("Tag: " + tag + " is not defined.", this);
        return;
    }
    tag_ = std::move(tag);
}

bool GameObject::compareTag(std::string_view tag) const {
    if (!world().isTagDefined(tag)) {
        log::error("Tag: " + std::string(tag) + " is not defined.", this);
        return false;
    }
    return tag_ == tag;
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::error("A layer must be in [0, 31].", this);
        return;
    }
    layer_ = layer;
}

void GameObject::setLayerRecursive(int layer) {
    forEachInTree([layer](GameObject& o) { o.setLayer(layer); });
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // An object being destroyed records the flag but is not activated again; switching it off
    // still reaches the world.
    if (beingDestroyed_ && active) return;
    world().refreshActive(*this);
}

void GameObject::attachComponent(std::unique_ptr<Component> component, std::uint32_t callbacks) {
    // Taken before the pointer is moved into the list; the component stays at the same address.
    Component& c = *component;
    c.owner_ = this;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) b->callbacks_ = callbacks;
    components_.push_back(std::move(component));
    componentsChanged();
    // Comes last because the component may wake and enable in here, and needs its owner, callback
    // mask and place in the list by then.
    world().onAttached(c);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

GameObject& GameObject::child(std::size_t index) const {
    if (index >= children_.size()) throw Error("Transform child out of bounds");
    return *children_[index];
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty() && o) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // An empty part stays on the same object, so "a//b" finds what "a/b" does and an empty
        // path returns this object. A missing name makes o null and ends the loop.
        o = part.empty() ? o : o->findChild(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(o);
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::setSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    std::size_t from = siblingIndex();
    // An index past the end means the last place.
    if (index >= list.size()) index = list.size() - 1;
    if (from == index) return;
    // Moved out first, so that erase destroys an empty pointer and not this object.
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts places after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

GameObject& GameObject::createChild(std::string name, bool rect) {
    // The constructor is private, which rules out make_unique.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene_, rect));
    GameObject& child = *owned;
    // Linked to its parent before the transform and the world are told, as both calls concern its
    // place in the hierarchy.
    child.parent_ = this;
    detail::addChild(children_, std::move(owned));
    child.transform_->onParentChanged();
    world().refreshActive(child);
    return child;
}

}  // namespace engine
