/*
 * Fills one stat row from outside: icon, translated name, progress and plus mark. Each setter
 * checks its own widget reference and does nothing when it is empty, so a row may lack parts.
 */
#include "ui/upgrade/StatItemView.hpp"

#include <string>

#include "engine/scene/GameObject.hpp"
#include "ui/localization/LocalizationManager.hpp"

ENGINE_REGISTER_TYPE(Game::StatItemView, "Game.StatItemView", engine::Behaviour) {}

namespace Game {

void StatItemView::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (m_Icon) m_Icon->sprite = std::move(sprite);
}

void StatItemView::SetName(std::string_view text) {
    if (!m_NameLabel) return;
    LocalizationManager* localization = LocalizationManager::Instance();
    // Without a localization manager the text is shown as given and the label keeps its font.
    if (!localization) {
        m_NameLabel->text = std::string(text);
        return;
    }
    m_NameLabel->text = localization->Translate(text);
    m_NameLabel->font = localization->GetFontForCurrentLanguage();
}

void StatItemView::SetColorPlus(engine::Color color) {
    if (m_PlusBackground) m_PlusBackground->setColor(color);
}

// The bar runs from 0 to n: with SetMaxProgress(5), SetProgress(3) sets the value 3 in a range of
// 0 to 5.
void StatItemView::SetMaxProgress(int n) {
    if (m_ProgressBar) m_ProgressBar->setRange(0.0f, static_cast<float>(n));
}

void StatItemView::SetProgress(int n) {
    if (m_ProgressBar) m_ProgressBar->setValue(static_cast<float>(n));
}

// Switches the background's whole object and not just its image, so its children go with it.
void StatItemView::SetActivePlus(bool active) {
    if (m_PlusBackground) m_PlusBackground->gameObject().setActive(active);
}

void StatItemView::remapReferences(const engine::CloneMap& map) {
    m_Icon = map.map(m_Icon);
    m_ProgressBar = map.map(m_ProgressBar);
    m_NameLabel = map.map(m_NameLabel);
    m_PlusBackground = map.map(m_PlusBackground);
    m_RaiseButton = map.map(m_RaiseButton);
}

}  // namespace Game
