#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class Scene;
class Transform;

// A node of a scene: a name, a tag, a layer, an active flag, a transform
// and the components attached to it, in declared order. A game object owns its
// components and its child objects; a scene owns its root objects.
//
// Create objects through a scene (Scene::createObject), a parent
// (GameObject::createChild) or instantiate (World::instantiate).
class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string_view name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    // Tags must be defined in the project settings; an unknown tag is refused with an error log.
    void setTag(std::string tag);
    // Logs an error when `tag` is not a defined tag (and returns false).
    bool compareTag(std::string_view tag) const;
    int layer() const { return layer_; }
    void setLayer(int layer);
    void setLayerRecursive(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and in a loaded scene (templates never are).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the enable or disable callbacks of the affected subtree before it returns.
    void setActive(bool active);

    Scene* scene() const { return scene_; }
    World& world() const;
    Transform& transform() const { return *transform_; }

    // --- components ---------------------------------------------------------
    // Adds a component of type T; on an active object it wakes and enables
    // before this returns.
    template <class T, class... Args>
    T& addComponent(Args&&... args);

    // First component that is a T (by class or interface), in declared order; nullptr if none.
    template <class T>
    T* get() const;
    // Every component that is a T, in declared order.
    template <class T>
    std::vector<T*> getAll() const;
    // Self first, then descendants in pre-order; inactive objects only when withInactive.
    template <class T>
    T* getInChildren(bool withInactive = false) const;
    template <class T>
    std::vector<T*> getAllInChildren(bool withInactive = false) const;
    // Self first, then upward through the parents.
    template <class T>
    T* getInParent() const;
    template <class T>
    std::vector<T*> getAllInParents() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Stamped from one process-wide clock whenever a component joins or leaves
    // the object, so a table built from its components (the animator's
    // handlers) knows in one compare that it is still current.
    std::uint64_t componentsStamp() const { return componentsStamp_; }

    // --- hierarchy ---------------------------------------------------------
    GameObject* parent() const { return parent_; }
    GameObject& root();
    std::size_t childCount() const { return children_.size(); }
    // Throws Error when the index is out of [0, childCount()).
    GameObject& child(std::size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Makes room for `count` children, so children joining later up to that
    // many allocate nothing (a pool's holder, sized as the pool grows).
    void reserveChildren(std::size_t count) { children_.reserve(count); }
    // Direct child with that name, or nullptr.
    GameObject* findChild(std::string_view name) const;
    // Descendant by slash-separated path of names ("metarig/hips"), or nullptr.
    GameObject* findPath(std::string_view path) const;
    bool isChildOf(const GameObject& ancestor) const;
    // Position among the parent's children (or the scene's roots).
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    // Creates a child object; `rect` makes its transform a RectTransform.
    GameObject& createChild(std::string name, bool rect = false);

    // Calls fn(GameObject&) on self and every descendant, pre-order.
    template <class Fn>
    void forEachInTree(Fn&& fn);

private:
    friend class Scene;
    friend class World;
    friend class Transform;

    GameObject(std::string name, Scene* scene, bool rect);
    void attachComponent(std::unique_ptr<Component> component, std::uint32_t callbacks);
    void componentsChanged() { componentsStamp_ = ++componentsClock_; }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool withInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool beingDestroyed_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    // Starts above 0, so 0 can stand for "never read".
    static inline std::uint64_t componentsClock_ = 1;
    std::uint64_t componentsStamp_ = ++componentsClock_;
};

// ---------------------------------------------------------------------------

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    static const detail::ClonerRegistration<T> cloner;
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    std::uint32_t mask = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) mask = detail::callbackMaskOf<T>();
    attachComponent(std::move(component), mask);
    return ref;
}

template <class T>
T* GameObject::get() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getInChildren(bool withInactive) const {
    if (!withInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->getInChildren<T>(withInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool withInactive) const {
    if (!withInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->collectInChildren(out, withInactive);
}

template <class T>
std::vector<T*> GameObject::getAllInChildren(bool withInactive) const {
    std::vector<T*> out;
    collectInChildren(out, withInactive);
    return out;
}

template <class T>
T* GameObject::getInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->get<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getAllInParents() const {
    std::vector<T*> out;
    for (const GameObject* o = this; o; o = o->parent_)
        for (const auto& c : o->components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class Fn>
void GameObject::forEachInTree(Fn&& fn) {
    fn(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->forEachInTree(fn);
}

template <class T>
T* Component::get() const {
    return owner_->get<T>();
}

}  // namespace engine
