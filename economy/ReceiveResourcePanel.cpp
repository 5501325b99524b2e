#include "economy/ReceiveResourcePanel.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"

ENGINE_REGISTER_TYPE(Game::ReceiveResourcePanel, "Game.ReceiveResourcePanel", engine::Behaviour) {}

namespace Game {

ReceiveResourcePanel* ReceiveResourcePanel::Ins() { return instance.get(); }

std::string ReceiveResourcePanel::SkillPointText(int point) {
    std::string text = SkillPointFormat;
    const std::size_t at = text.find("{0}");
    text.replace(at, 3, std::to_string(point));
    return text;
}

void ReceiveResourcePanel::OpenSkillPointPanel(int point) {
    if (message) message->text = SkillPointText(point);
    if (panel) panel->setActive(true);
}

void ReceiveResourcePanel::onWake() { instance = engine::Ref<ReceiveResourcePanel>(this); }

void ReceiveResourcePanel::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void ReceiveResourcePanel::remapReferences(const engine::CloneMap& map) {
    panel = map.map(panel);
    message = map.map(message);
}

}  // namespace Game
