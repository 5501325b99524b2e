#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game {

// A developer test of the on-screen log and of turning interface objects:
// while working it adds a gems line every second; it can spin one object by
// 15 degrees and one object on the canvas by 10 degrees a frame.
class TestUI : public engine::Behaviour {
    ENGINE_TYPE(TestUI)

    engine::Ref<engine::Transform> UIObject;
    engine::Ref<engine::Transform> UIObjectOnCanvas;
    bool work = false;
    bool rotate = false;
    bool rotateCanvas = false;
    float timer = 0.0f;

    // The three switches, bound to buttons.
    void Work() { work = !work; }
    void Rotate() { rotate = !rotate; }
    void RotateCanvas() { rotateCanvas = !rotateCanvas; }

    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
