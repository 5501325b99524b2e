/*
 * Steps an index through a list of objects, activates the one it points at, deactivates the rest
 * and writes the active one's name to a label.
 */
#include "camera/manager/CameraSwitch.hpp"

#include <string>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"

ENGINE_REGISTER_TYPE(Game::CameraSwitch, "Game.CameraSwitch", engine::Behaviour) {
    t.method("NextCamera", &Game::CameraSwitch::NextCamera);
}

namespace Game {

void CameraSwitch::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::GameObject>& object : objects) object = map.map(object);
    text = map.map(text);
}

void CameraSwitch::showName() {
    engine::Text* label = text.get();
    if (!label || currentActiveObject < 0 || currentActiveObject >= static_cast<int>(objects.size())) return;
    const engine::GameObject* shown = objects[static_cast<std::size_t>(currentActiveObject)].get();
    label->setText(shown ? std::string(shown->name()) : std::string());
}

// Refreshes the label alone; which objects are active is left as the scene has it.
void CameraSwitch::onEnable() { showName(); }

void CameraSwitch::NextCamera() {
    if (objects.empty()) return;
    ++currentActiveObject;
    // With three objects, 2 goes to 3 and wraps to 0; an index still negative after the step also
    // restarts at 0.
    if (currentActiveObject >= static_cast<int>(objects.size()) || currentActiveObject < 0) currentActiveObject = 0;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (engine::GameObject* object = objects[i].get())
            object->setActive(static_cast<int>(i) == currentActiveObject);
    showName();
}

}  // namespace Game
