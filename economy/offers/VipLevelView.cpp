/*
 * Writes the texts of one level column and switches its unlocked-items holder. The setters ignore
 * unset references, so a column may lack some of its parts.
 */
#include "economy/offers/VipLevelView.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "ui/localization/LocalizationManager.hpp"

ENGINE_REGISTER_TYPE(Game::VipLevelView, "Game.VipLevelView", engine::Behaviour) {}

namespace Game {

namespace {
// The text is set even when there is no localisation manager or no font for the language; the
// label then keeps the font it had.
void setLocalised(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (!label) return;
    label->text = text;
    if (LocalizationManager* localisation = LocalizationManager::Instance())
        if (engine::Ref<engine::Font> font = localisation->GetFontForCurrentLanguage()) label->font = font;
}
}  // namespace

// Unlike the bonus labels, this one keeps its own font.
void VipLevelView::SetVipLevel(const std::string& text) {
    if (m_VipLevelLabel) m_VipLevelLabel->text = text;
}

void VipLevelView::SetMoneyBonus(const std::string& text) { setLocalised(m_MoneyBonusLabel, text); }

void VipLevelView::SetExpBonus(const std::string& text) { setLocalised(m_ExpBonusLabel, text); }

// Only the holder is switched; the icons below it are neither created nor removed here.
void VipLevelView::ActivateUnlockItem(bool on) {
    if (m_UnlockedItemsHolder) m_UnlockedItemsHolder->setActive(on);
}

void VipLevelView::remapReferences(const engine::CloneMap& map) {
    m_VipLevelLabel = map.map(m_VipLevelLabel);
    m_MoneyBonusLabel = map.map(m_MoneyBonusLabel);
    m_ExpBonusLabel = map.map(m_ExpBonusLabel);
    m_UnlockedItemsHolder = map.map(m_UnlockedItemsHolder);
    m_UnlockedItemsContent = map.map(m_UnlockedItemsContent);
}

}  // namespace Game
