/*
 * Controls the look of one daily-bonus button and reports its selection. The setters switch or
 * recolour separate parts and skip those that are unset, while Select passes the button itself to
 * its manager, which handles the choice.
 */
#include "economy/rewards/DailyBonusUIButton.hpp"

#include "economy/rewards/DailyBonusesManager.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

ENGINE_REGISTER_TYPE(Game::DailyBonusUIButton, "Game.DailyBonusUIButton", engine::Behaviour) {
    t.method("Select", &Game::DailyBonusUIButton::Select);
}

namespace Game {

// Only records the goal, 0 for normal and 1 for gray; the icon itself is not touched here.
void DailyBonusUIButton::SetIconBehavior(bool normal) { m_GrayTarget = normal ? 0.0f : 1.0f; }

void DailyBonusUIButton::ActivateCheckMark(bool on) {
    if (m_Checkmark) m_Checkmark->setActive(on);
}

void DailyBonusUIButton::ActivateIcon(bool on) {
    if (m_Icon) m_Icon->gameObject().setActive(on);
}

void DailyBonusUIButton::SetBackground(bool normal) {
    // The button at sibling index 6, the seventh under its parent, keeps its own background, so
    // the order of the children matters. SetBackgroundColor makes no such exception.
    if (transform().siblingIndex() == 6 || !m_BackGround) return;
    m_BackGround->sprite = normal ? backgrounds[0] : backgrounds[1];
}

void DailyBonusUIButton::ActivateHolder(bool on) {
    if (m_Holder) m_Holder->setActive(on);
}

void DailyBonusUIButton::SetBackgroundColor(engine::Color colour) {
    if (m_BackGround) m_BackGround->setColor(colour);
}

void DailyBonusUIButton::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (m_Icon) m_Icon->sprite = std::move(sprite);
}

void DailyBonusUIButton::ActivateBorder(bool on) {
    if (m_Border) m_Border->gameObject().setActive(on);
}

void DailyBonusUIButton::Select() {
    // Without a manager a click has no effect.
    if (m_Manager) m_Manager->SelectBonusUIButton(*this);
}

void DailyBonusUIButton::remapReferences(const engine::CloneMap& map) {
    m_Icon = map.map(m_Icon);
    m_BackGround = map.map(m_BackGround);
    m_Border = map.map(m_Border);
    m_Checkmark = map.map(m_Checkmark);
    m_Holder = map.map(m_Holder);
    m_Value = map.map(m_Value);
    m_Manager = map.map(m_Manager);
}

}  // namespace Game
