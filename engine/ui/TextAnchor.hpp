#pragma once
// TextAnchor (where text sits in its rectangle, or children in a layout
// group: rows from the top, columns from the left) is the render model's.
#include "engine/render/TextMesh.hpp"

namespace engine {

// 0 for left, 0.5 for centre, 1 for right.
constexpr float horizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 for upper, 0.5 for middle, 1 for lower (measured downwards from the top).
constexpr float verticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
