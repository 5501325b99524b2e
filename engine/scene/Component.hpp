#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Error.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

class GameObject;
class Transform;
class World;

// Maps the objects and components of an instantiated original to their
// copies, so that a copied component can point its references at the copy.
class CloneMap {
public:
    // The copy of `original` when it lies inside the cloned hierarchy, else
    // `original` itself (a reference to outside the hierarchy stays as it is).
    template <class T>
    T* map(T* original) const {
        if (!original) return nullptr;
        auto it = copies_.find(static_cast<const Object*>(original));
        return it == copies_.end() ? original : static_cast<T*>(it->second);
    }
    template <class T>
    Ref<T> map(const Ref<T>& original) const {
        return Ref<T>(map(original.get()));
    }
    void add(const Object* original, Object* copy) { copies_[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

// Base of everything attached to a game object. Components are owned by their
// object, kept in declared order, and copied by instantiate with their copy
// constructor (the engine's own bookkeeping is never copied).
class Component : public Object {
public:
    static const TypeInfo& staticType();
    virtual const TypeInfo& type() const { return staticType(); }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    std::string_view name() const override;

    // Searches on the owning object; see GameObject for the rules.
    template <class T>
    T* get() const;

    // After instantiate copied this component: internal references still
    // point at the original hierarchy; map them through `map`.
    virtual void remapReferences(const CloneMap& map) { (void)map; }

    // True once destroy was requested and is due (the component then gets
    // only its disable and destroy callbacks).
    bool isBeingDestroyed() const { return beingDestroyed_; }

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool woken_ = false;
    bool beingDestroyed_ = false;
};

class Component;

// Copies a component of one concrete type; registered by addComponent<T>.
using ComponentCloner = std::unique_ptr<Component> (*)(const Component&);

namespace detail {
void registerCloner(std::type_index type, ComponentCloner cloner);
template <class T>
std::unique_ptr<Component> cloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) return std::make_unique<T>(static_cast<const T&>(c));
    else throw Error("A component of this type cannot be copied.");
}
template <class T>
struct ClonerRegistration {
    ClonerRegistration() { registerCloner(typeid(T), &cloneAs<T>); }
};
}  // namespace detail

}  // namespace engine
