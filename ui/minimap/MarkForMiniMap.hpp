#pragma once
#include "engine/math/Color.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// A mark on the mini-map (quest starts, the quest target, missions, metro
// stations, properties).
//
// Built so far: whether the mark is shown (ShowIcon, HideIcon). Drawing the
// icon and the arrow on the map, their scaling and the visibility routine
// come with the mini-map.
class MarkForMiniMap : public engine::Behaviour {
public:
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};

    void ShowIcon() { drawing = true; }
    void HideIcon() { drawing = false; }
    // Whether the mark is shown.
    bool Drawing() const { return drawing; }

private:
    bool drawing = false;
};

}  // namespace Game
