#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Font.hpp"
#include "engine/web/Device.hpp"
#include "foundation/common/OrderedMap.hpp"
#include "ui/localization/LanguageParameters.hpp"
#include "ui/localization/LanguageType.hpp"
#include "ui/localization/LocalizationFileManager.hpp"

namespace Game {

// Turns keys into the texts of the current language, keeps the player's
// language choice in the stored profile ("LocalizationCurrentLanguage") and
// gives the font of each language. One manager lives from the first scene
// that holds it to the end of the run; later ones remove themselves.
//
// A text to translate may join several keys with "~": each piece is looked up
// (pieces of spaces are kept as they are) and the translations are joined.
// When any piece has no translation the whole text comes back unchanged and
// the piece is logged once per run as unused.
//
// A table that cannot be used (a key given twice) or a language without a
// table is logged; the manager then falls back to English, or to no texts
// when English is unusable too, and still reports that it is ready.
class LocalizationManager : public engine::Behaviour {
public:
    using LocalizationIsReady = engine::Event<>;

    static constexpr std::string_view CurrentLanguageKey = "LocalizationCurrentLanguage";

    // Fonts per language (editor); a language listed twice keeps its first entry.
    std::vector<LanguageParameters> SpecificParameters;
    // Lets the development tool write missing keys into the tables.
    bool WriteUnusedKeysInFiles = false;
    // When false, Translate returns its input.
    bool localizationEnabled = true;

    // The manager, or nullptr when there is none (no error).
    static LocalizationManager* Instance();
    // Raised after every language load, before IsReady turns true the first time.
    static LocalizationIsReady& OnLocalizationIsReady();

    bool IsReady() const { return isReady; }

    // Loads `newLanguage` (the device's language for None) and stores the
    // choice itself, so None is evaluated again at every start.
    void ChangeLanguage(LanguageType newLanguage);
    // The language None stands for: the device's language when it is listed, else En.
    LanguageType GetAutoLanguage() const;
    LanguageType GetCurrentLanguageType() const { return currentLanguage; }

    // The text of the current language (see the class comment); carriage
    // returns are removed and "\n" becomes a line feed.
    std::string Translate(std::string_view text);

    // The language's font, or the built-in "Arial.ttf" when it has none.
    engine::Ref<engine::Font> GetFontForLanguage(LanguageType language) const;
    engine::Ref<engine::Font> GetFontForCurrentLanguage() const { return GetFontForLanguage(currentLanguage); }

    // The languages that have a table, in the order they were loaded.
    std::vector<LanguageType> GetAvailableLanguages() const { return fileManager.AvailableLanguages(); }
    // "Auto", "English", "Русский"; raises engine::Error "Not found language
    // name for type: '<name>'." for a value without a name.
    std::string GetLanguageName(LanguageType language) const;
    // Russian gives Ru, anything else En.
    static LanguageType ParseSystemLanguageToLanguageType(engine::SystemLanguage language);

    // Development tool: writes the keys asked for and not found into the
    // tables, when WriteUnusedKeysInFiles is set.
    void WriteUnusedKeys();
    // The keys asked for and not found, each once, in the order first missed.
    const std::vector<std::string>& UnusedKeys() const { return unusedKeys; }

    void onWake() override;
    void onDestroy() override;

private:
    void fill(LanguageType language);

    OrderedMap<LanguageType, std::string> languageNames{
        {LanguageType::None, "Auto"}, {LanguageType::En, "English"}, {LanguageType::Ru, "Русский"}};
    OrderedMap<engine::SystemLanguage, LanguageType> systemLanguagesDictionary{
        {engine::SystemLanguage::English, LanguageType::En}, {engine::SystemLanguage::Russian, LanguageType::Ru}};
    std::unordered_map<std::string, std::string> translations;
    OrderedMap<LanguageType, LanguageParameters> typeToParameters;
    std::vector<std::string> keysList;  // scratch of Translate
    std::vector<std::string> unusedKeys;
    std::unordered_set<std::string> unusedKeySet;
    LocalizationFileManager fileManager;
    LanguageType currentLanguage = LanguageType::None;
    engine::Ref<engine::Font> standardFont;
    bool isReady = false;

    static engine::Ref<LocalizationManager> instance;
};

}  // namespace Game
