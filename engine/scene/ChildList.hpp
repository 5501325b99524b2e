#pragma once
// How an object's list of children grows.
#include <cstddef>
#include <utility>

namespace engine::detail {

// A parent's list of children starts with room for a few, so a child that
// joins a parent in the middle of play (a ragdoll put beside the body it
// replaces, an effect hung under a weapon) finds room without allocating.
inline constexpr std::size_t kFirstChildRoom = 4;

template <class List, class Child>
void addChild(List& children, Child&& child) {
    if (children.size() == children.capacity() && children.capacity() < kFirstChildRoom)
        children.reserve(kFirstChildRoom);
    children.push_back(std::forward<Child>(child));
}

}  // namespace engine::detail
