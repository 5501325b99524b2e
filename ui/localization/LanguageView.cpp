/*
 * Fills the language drop-down from the localization manager and passes the player's choice back
 * to it. Both directions treat the selected index as the LanguageType number: 0 is None, 1 is En,
 * 2 is Ru.
 */
#include "ui/localization/LanguageView.hpp"

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "ui/localization/LocalizationManager.hpp"
#include "ui/localization/LocalizationUtils.hpp"

namespace Game {

void LanguageView::onStart() { LoadLanguageSettings(); }

void LanguageView::remapReferences(const engine::CloneMap& map) { languageDropdown = map.map(languageDropdown); }

void LanguageView::LoadLanguageSettings() {
    if (!languageDropdown) {
        engine::log::error("Can't find Dropdown", this);
        return;
    }
    // Old options go first, so calling this again does not list the languages twice.
    languageDropdown->clearOptions();
    std::vector<std::string> options{"AUTO"};
    if (LocalizationManager* manager = LocalizationManager::Instance())
        for (LanguageType language : manager->GetAvailableLanguages())
            options.push_back(LocalizationUtils::ToUpper(manager->GetLanguageName(language)));
    languageDropdown->addOptions(options);
    const LanguageType stored = BaseProfile::ResolveValue(LocalizationManager::CurrentLanguageKey, LanguageType::None);
    // Set without notifying, since the drop-down's change event is bound to SetLanguage and merely
    // showing the stored choice would load the language again.
    languageDropdown->setValueWithoutNotify(static_cast<int>(stored));
}

void LanguageView::SetLanguage() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager || !languageDropdown) return;
    manager->ChangeLanguage(static_cast<LanguageType>(languageDropdown->value()));
}

}  // namespace Game
