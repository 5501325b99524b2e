#pragma once
#include <any>
#include <cstddef>
#include <vector>

#include "engine/core/Ref.hpp"

namespace Game::ItemParameters {

// The search keys that GameItem::SameParametrWithOther compares with. An
// object key (a weapon, a template) may be passed as T*, const T* or
// engine::Ref<T>; a value key (an ammunition kind, a bonus kind, a count) as
// the value itself. A key that is missing or of another type matches nothing.

// The object passed at `index`, or nullptr.
template <class T>
const T* Object(const std::vector<std::any>& parametrs, std::size_t index) {
    if (index >= parametrs.size()) return nullptr;
    const std::any& key = parametrs[index];
    if (const auto* p = std::any_cast<T*>(&key)) return *p;
    if (const auto* p = std::any_cast<const T*>(&key)) return *p;
    if (const auto* r = std::any_cast<engine::Ref<T>>(&key)) return r->get();
    return nullptr;
}

// The value passed at `index`, or nullptr.
template <class T>
const T* Value(const std::vector<std::any>& parametrs, std::size_t index) {
    if (index >= parametrs.size()) return nullptr;
    return std::any_cast<T>(&parametrs[index]);
}

}  // namespace Game::ItemParameters
