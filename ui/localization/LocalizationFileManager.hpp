#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/common/OrderedMap.hpp"
#include "ui/localization/LanguageType.hpp"

namespace Game {

// The localisation tables: one text resource per language, named by the
// language followed by "LocalizationFile" (EnLocalizationFile.csv,
// RuLocalizationFile.csv), one entry per line.
//
// Table format: the text is cut into lines at every line feed only (a carriage
// return before it stays at the end of that line's value); in each line "\n"
// (a backslash and the letter n) becomes a line feed; empty lines and lines of
// spaces are skipped; the key is the text up to the first ";", the value the
// text between it and the next ";" (empty when the line has none), and
// anything after a second ";" is dropped. There is no header, quoting or other
// escape. A key given twice makes the table unusable.
class LocalizationFileManager {
public:
    // Key and value pairs in table order; keys are unique.
    using Table = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view LocalizationFilePrefix = "LocalizationFile";
    static constexpr std::string_view LocalizationFileExtension = ".csv";
    // Where the development tool writes tables, under the persistent data
    // folder (the resources are read-only at run time; a developer copies the
    // written tables into resources/).
    static constexpr std::string_view LocalizationFilesSavePath = "Assets/Code/Managers/Localization/Resources/";

    // One loaded table resource.
    struct LoadedFile {
        std::string name;  // the resource name, "EnLocalizationFile"
        std::string text;
    };

    // The resource name of a language's table: "En" + "LocalizationFile".
    static std::string FileName(LanguageType language);

    // The languages whose table was loaded, in the order they were added.
    std::vector<LanguageType> AvailableLanguages() const;

    // Loads the table of every language (None excepted), in enumeration
    // order, that is not loaded yet; a language without a resource is left out.
    void InitLocalizationFiles();
    // The language's table resource from the engine's resources, or nothing.
    static std::optional<LoadedFile> LoadLocalizationFile(LanguageType language);
    // Parses the loaded table of `language` into `dictionary` (adding every
    // pair). Raises engine::Error "Localization file for '<name>' not find"
    // when the language has no loaded table, and the duplicate-key error of
    // ParseCSVToDict.
    void FillLanguageDictionary(LanguageType language, Table& dictionary) const;

    // The pairs of a table text, in line order. Raises engine::Error "Found
    // duplicate key: '<key>.'" for a key given twice. Lines that the format
    // reads in a way the author may not mean (no ";", a second ";", bytes
    // that are not UTF-8) are logged as warnings naming `source` and the line.
    static Table ParseCSVToDict(std::string_view text, std::string_view source = {});
    // The table text of a map: key, ";", value and a line feed per entry.
    static std::string ParseDictToCSV(const Table& dictionary);

    // Development tool: adds every key of `keys` that a language's table
    // lacks, with an empty value, and with `deleteUnusedKeys` also removes the
    // table's keys that are not in `keys`; then writes each table back.
    void RefreshLocalizationFiles(const std::vector<std::string>& keys, bool deleteUnusedKeys) const;
    // Writes a table text to LocalizationFilesSavePath + the language's file
    // name + ".csv". False when it could not be written.
    static bool SaveLocalizationFile(LanguageType language, std::string_view text);

private:
    OrderedMap<LanguageType, LoadedFile> files;
};

}  // namespace Game
