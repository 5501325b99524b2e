#pragma once
#include "engine/math/Vec3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

// Orders components by their distance from playerPosition, nearest first.
// Set playerPosition before sorting. As a comparator for std::sort use Less().
template <class T>
class DistanceComparer {
public:
    engine::Vec3 playerPosition{};

    // Negative when a is nearer than b, 0 when equally far, positive when farther
    // (squared distances compared as floats).
    int Compare(const T& a, const T& b) const {
        const float da = (a.transform().position() - playerPosition).sqrMagnitude();
        const float db = (b.transform().position() - playerPosition).sqrMagnitude();
        return da < db ? -1 : (da > db ? 1 : 0);
    }
    int Compare(const T* a, const T* b) const { return Compare(*a, *b); }

    auto Less() const {
        return [this](const T* a, const T* b) { return Compare(*a, *b) < 0; };
    }
};

}  // namespace Game
