/*
 * Remembers the widget's original text as a key, then replaces the displayed text and font with
 * the manager's answer whenever the component is enabled or a language is loaded.
 */
#include "ui/localization/LocalizedText.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "ui/localization/LocalizationManager.hpp"

namespace Game {

void LocalizedText::onWake() {
    uiText = engine::Ref<engine::Text>(get<engine::Text>());
    if (!uiText) {
        engine::log::error("Can't find Text", this);
        setEnabled(false);
        return;
    }
    // Has to be read before the first TranslateText, which overwrites the widget's text; later
    // language changes translate from this key, not from the text on display.
    keyString = uiText->text;
}

void LocalizedText::onEnable() {
    if (!uiText) return;
    LocalizationManager::OnLocalizationIsReady().add(*this, &LocalizedText::TranslateText);
    LocalizationManager* manager = LocalizationManager::Instance();
    // If the manager is not ready yet, the original text stays until the event arrives; if it is,
    // the event may have passed already, so the translation is done now.
    if (manager && manager->IsReady()) TranslateText();
}

void LocalizedText::onDisable() {
    LocalizationManager::OnLocalizationIsReady().remove(*this, &LocalizedText::TranslateText);
}

void LocalizedText::remapReferences(const engine::CloneMap& map) { uiText = map.map(uiText); }

void LocalizedText::TranslateText() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager || !uiText) return;
    SetTextAndFont(manager->Translate(keyString), manager->GetFontForLanguage(manager->GetCurrentLanguageType()));
}

std::string LocalizedText::GetText() const { return uiText ? uiText->text : std::string(); }

void LocalizedText::SetTextAndFont(std::string text, const engine::Ref<engine::Font>& font) {
    if (!uiText) return;
    uiText->setText(std::move(text));
    uiText->font = font;
}

}  // namespace Game
