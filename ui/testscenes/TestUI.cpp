/*
 * Three switches, bound by name below, choose what the update does each frame: log a message on a
 * countdown and turn two objects, each skipped when its reference is empty.
 */
#include "ui/testscenes/TestUI.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "ui/log/InGameLogManager.hpp"

ENGINE_REGISTER_TYPE(Game::TestUI, "Game.TestUI", engine::Behaviour) {
    t.method("Work", &Game::TestUI::Work);
    t.method("Rotate", &Game::TestUI::Rotate);
    t.method("RotateCanvas", &Game::TestUI::RotateCanvas);
}

namespace Game {

void TestUI::onUpdate() {
    // The timer also runs down while `work` is off, so after a second or more of rest, switching
    // on logs at the next update.
    if (timer <= 0.0f && work) {
        InGameLogManager::Instance().RegisterNewMessage(MessageType::Gems, "geeeeems");
        timer = 1.0f;
    } else {
        timer -= engine::Engine::current().time().delta();
    }
    if (rotate)
        if (engine::Transform* t = UIObject.get()) t->rotate(engine::Vec3{0.0f, 0.0f, 15.0f});
    if (rotateCanvas)
        if (engine::Transform* t = UIObjectOnCanvas.get()) t->rotate(engine::Vec3{0.0f, 0.0f, 10.0f});
}

void TestUI::remapReferences(const engine::CloneMap& map) {
    UIObject = map.map(UIObject);
    UIObjectOnCanvas = map.map(UIObjectOnCanvas);
}

}  // namespace Game
