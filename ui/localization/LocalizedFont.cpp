/*
 * Sets a text widget's font at start, on later enables and on each ready event while enabled.
 */
#include "ui/localization/LocalizedFont.hpp"

#include "engine/scene/GameObject.hpp"
#include "ui/localization/LocalizationManager.hpp"

namespace Game {

void LocalizedFont::onStart() {
    started = true;
    PostResolved();
}

void LocalizedFont::onEnable() {
    LocalizationManager::OnLocalizationIsReady().add(*this, &LocalizedFont::ApplyFont);
    // On the first enable the widget has not been taken yet, so applying the font is left to
    // onStart.
    if (started) ApplyFont();
}

void LocalizedFont::onDisable() {
    LocalizationManager::OnLocalizationIsReady().remove(*this, &LocalizedFont::ApplyFont);
}

void LocalizedFont::remapReferences(const engine::CloneMap& map) { uiText = map.map(uiText); }

void LocalizedFont::PostResolved() {
    uiText = engine::Ref<engine::Text>(get<engine::Text>());
    ApplyFont();
}

void LocalizedFont::ApplyFont() {
    // Looked up on each call until found, so a manager that wakes later is still picked up.
    if (!localizationManager) localizationManager = engine::Ref<LocalizationManager>(LocalizationManager::Instance());
    if (!localizationManager || !uiText) return;
    uiText->font = localizationManager->GetFontForLanguage(localizationManager->GetCurrentLanguageType());
}

}  // namespace Game
