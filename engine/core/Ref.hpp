#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Error.hpp"
#include "engine/core/Object.hpp"

namespace engine {

// A handle to an Object that outlives a call: slot plus generation.
//
// Empty by default; reads as empty (== nullptr, !alive()) once the object is
// freed, which for scene objects is at the end-of-frame destroy flush.
// Dereferencing an empty handle throws Error; it is never undefined behaviour.
// Inactive (pooled) objects are alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            slot_ = object->slot();
            generation_ = object->generation();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The object, or nullptr when empty.
    T* get() const {
        Object* o = detail::resolveSlot(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }

    // The object; throws Error when the handle is empty.
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }

    // The object as U when it is one, else an empty handle.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // Identity comparison: two handles are equal when they were taken from the
    // same object (both empty ones compare equal to nullptr).
    friend bool operator==(const Ref& a, const Ref& b) {
        if (!a.alive() && !b.alive()) return true;
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b && (b != nullptr || !a.alive()); }

    // Raw identity, which does not change when the object dies (for maps and equality of listeners).
    std::uint64_t key() const { return (std::uint64_t(slot_) << 32) | generation_; }

private:
    T& checked() const {
        T* o = get();
        if (!o) throw Error("The object has been destroyed but you are still trying to access it.");
        return *o;
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<std::uint64_t>()(r.key()); }
};
