/*
 * Helpers for transforms, layer masks and colours that work only on their arguments and keep no
 * state between calls.
 */
#include "foundation/common/ExtensionMethods.hpp"

#include <cmath>

#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace Game {

void ExtensionMethods::DestroyChildrens(engine::Transform& transform) {
    engine::World& world = transform.gameObject().world();
    while (transform.childCount() > 0) {
        engine::Transform& child = transform.child(0);
        child.setParent(nullptr);
        world.destroy(child.gameObject());
    }
}

bool ExtensionMethods::LayerInMask(std::int32_t mask, int layer) {
    // The double modulo folds negative layers into 0 to 31, which keeps the shift defined: -1
    // gives bit 31 and 33 gives bit 1.
    const int bit = ((layer % 32) + 32) % 32;
    return (static_cast<std::uint32_t>(mask) & (1u << bit)) != 0;
}

bool ExtensionMethods::IsEqualTo(const engine::Color& colour, const engine::Color& other, float accuracy) {
    // The comparison is strict, so an accuracy of 0 rejects even identical colours.
    return std::fabs(colour.r - other.r) < accuracy && std::fabs(colour.g - other.g) < accuracy &&
           std::fabs(colour.b - other.b) < accuracy && std::fabs(colour.a - other.a) < accuracy;
}

}  // namespace Game
