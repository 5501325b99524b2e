/*
 * Holds the translations of one language and serves them by key. Waking claims the shared
 * instance, loads the tables and applies the stored language choice through ChangeLanguage. That
 * refills the translations, then raises an event on which text and font components refresh
 * themselves. Translate reads those translations and records keys it misses, which WriteUnusedKeys
 * can later hand to the table files.
 */
#include "ui/localization/LocalizationManager.hpp"

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiSystem.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/profile/BrelmTypes.hpp"
#include "ui/localization/LocalizationUtils.hpp"

BRELM_REGISTER_TYPE(Game::LanguageType);

namespace Game {

engine::Ref<LocalizationManager> LocalizationManager::instance;

LocalizationManager* LocalizationManager::Instance() { return instance.get(); }

LocalizationManager::LocalizationIsReady& LocalizationManager::OnLocalizationIsReady() {
    static LocalizationIsReady event;
    return event;
}

// The order matters: the tables must be loaded before ChangeLanguage, because fill parses them,
// and standardFont is set before the ready event makes listeners ask for fonts.
void LocalizationManager::onWake() {
    // A second manager removes only its own component and returns before touching the tables, the
    // stored choice or the event.
    if (instance.alive() && instance.get() != this) {
        gameObject().world().destroy(*this);
        return;
    }
    instance = engine::Ref<LocalizationManager>(this);
    transform().setParent(nullptr);
    gameObject().world().markPersistent(gameObject());

    for (const LanguageParameters& parameters : SpecificParameters) {
        // InsertOrAssign would replace an earlier entry, so a repeated language is skipped here to
        // let the first one stand.
        if (typeToParameters.Contains(parameters.LanguageType)) {
            engine::log::error("LocalizationManager: the language " +
                                   std::string(GlobalComponent::EnumName(parameters.LanguageType)) +
                                   " is listed twice; its first parameters stay",
                               this);
            continue;
        }
        typeToParameters.InsertOrAssign(parameters.LanguageType, parameters);
    }
    fileManager.InitLocalizationFiles();
    if (engine::UiSystem* ui = engine::UiSystem::find())
        standardFont = engine::Ref<engine::Font>(&ui->fonts().builtin());
    currentLanguage = LanguageType::None;
    // A stored None goes through ChangeLanguage too, which turns it into the device's language.
    ChangeLanguage(BaseProfile::ResolveValue(CurrentLanguageKey, LanguageType::None));
}

void LocalizationManager::onDestroy() {
    // A duplicate that removed itself in onWake also ends up here; the check keeps it from
    // clearing the reference to the manager that stays.
    if (instance.get() == this) instance = engine::Ref<LocalizationManager>();
}

// Parses into a local table first, so when FillLanguageDictionary throws, neither translations nor
// currentLanguage has been changed by this method.
void LocalizationManager::fill(LanguageType language) {
    LocalizationFileManager::Table table;
    fileManager.FillLanguageDictionary(language, table);
    translations.clear();
    translations.reserve(table.size());
    for (auto& [key, value] : table) translations.emplace(std::move(key), std::move(value));
    currentLanguage = language;
}

// Tries the effective language, then English, then goes on with no texts; the event is raised in
// all three cases. After a successful fallback currentLanguage is En, because fill sets it; when
// nothing loads it stays the effective language.
void LocalizationManager::ChangeLanguage(LanguageType newLanguage) {
    const LanguageType effective = newLanguage == LanguageType::None ? GetAutoLanguage() : newLanguage;
    currentLanguage = effective;
    // Cleared before loading, so a failed load can't leave the previous language's texts under the
    // new currentLanguage.
    translations.clear();
    try {
        fill(effective);
    } catch (const engine::Error& e) {
        engine::log::error(std::string("LocalizationManager: ") + e.what(), this);
        bool loaded = false;
        if (effective != LanguageType::En) {
            try {
                fill(LanguageType::En);
                loaded = true;
                engine::log::warning("LocalizationManager: showing English instead", this);
            } catch (const engine::Error& fallback) {
                engine::log::error(std::string("LocalizationManager: ") + fallback.what(), this);
            }
        }
        if (!loaded) {
            translations.clear();
            engine::log::warning("LocalizationManager: no texts are translated", this);
        }
    }
    OnLocalizationIsReady().raise();
    isReady = true;
    // Stores the argument, not the language that was loaded: a choice of None or of a language
    // that fell back to English is kept as it was made.
    BaseProfile::StoreValue(newLanguage, CurrentLanguageKey);
}

LanguageType LocalizationManager::GetAutoLanguage() const {
    engine::Device* device = engine::Device::find();
    if (!device) return LanguageType::En;
    const LanguageType* language = systemLanguagesDictionary.Find(device->systemLanguage());
    return language ? *language : LanguageType::En;
}

// Works in two passes: look up and join the pieces, then clean the joined text. For "Title~ ~Name"
// the pieces are "Title", " " and "Name"; the space is copied and the other two are replaced by
// their translations. Text that is empty or only "~" has no pieces and gives an empty string.
std::string LocalizationManager::Translate(std::string_view text) {
    if (!localizationEnabled) return std::string(text);
    // SplitTextOnKeys appends, so pieces of the previous call have to go first.
    keysList.clear();
    LocalizationUtils::SplitTextOnKeys(text, keysList, false);
    std::string joined;
    for (const std::string& piece : keysList) {
        if (LocalizationUtils::StringIsWhiteSpaces(piece)) {
            joined += piece;
            continue;
        }
        const auto found = translations.find(piece);
        if (found == translations.end()) {
            engine::log::info("Not found translation for: '" + piece + "'.");
            // The set keeps unusedKeys free of duplicates while the vector keeps the order. The
            // return below stops at the first miss, so later missing pieces are recorded only once
            // this one has a translation.
            if (unusedKeySet.insert(piece).second) unusedKeys.push_back(piece);
            return std::string(text);
        }
        joined += found->second;
    }
    std::string out;
    out.reserve(joined.size());
    for (std::size_t i = 0; i < joined.size(); ++i) {
        if (joined[i] == '\r') continue;
        // The bound check lets a backslash at the very end be copied as it is. Both characters of
        // the pair are consumed: one by the extra increment, one by the loop.
        if (joined[i] == '\\' && i + 1 < joined.size() && joined[i + 1] == 'n') {
            out += '\n';
            ++i;
            continue;
        }
        out += joined[i];
    }
    return out;
}

// An entry whose font is unset or destroyed counts as no entry. The result can be null when there
// was no UI system at wake.
engine::Ref<engine::Font> LocalizationManager::GetFontForLanguage(LanguageType language) const {
    if (const LanguageParameters* parameters = typeToParameters.Find(language))
        if (parameters->LanguageFont.alive()) return parameters->LanguageFont;
    return standardFont;
}

std::string LocalizationManager::GetLanguageName(LanguageType language) const {
    if (const std::string* name = languageNames.Find(language)) return *name;
    throw engine::Error("Not found language name for type: '" + std::string(GlobalComponent::EnumName(language)) +
                        "'.");
}

LanguageType LocalizationManager::ParseSystemLanguageToLanguageType(engine::SystemLanguage language) {
    return language == engine::SystemLanguage::Russian ? LanguageType::Ru : LanguageType::En;
}

void LocalizationManager::WriteUnusedKeys() {
    // Passing false matters: unusedKeys holds only missed keys, so deleting everything else would
    // strip the tables of their existing entries.
    if (WriteUnusedKeysInFiles && !unusedKeys.empty()) fileManager.RefreshLocalizationFiles(unusedKeys, false);
}

}  // namespace Game
