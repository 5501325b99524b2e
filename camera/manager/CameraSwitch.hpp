#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Game {

// Cycles a list of objects (cameras of a test scene), one active at a time,
// showing the active one's name; NextCamera is bound to an interface button.
class CameraSwitch : public engine::Behaviour {
    ENGINE_TYPE(CameraSwitch)

    std::vector<engine::Ref<engine::GameObject>> objects;
    int currentActiveObject = 0;
    engine::Ref<engine::Text> text;

    // The next object (the first after the last) becomes the only active one.
    void NextCamera();

    void onEnable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void showName();
};

}  // namespace Game
