/*
 * Loads, parses and rewrites the text tables of the interface languages, one "key;text" row per
 * line. InitLocalizationFiles caches the raw texts in files, and FillLanguageDictionary parses a
 * cached text on request, so it needs that load to have happened. RefreshLocalizationFiles
 * bypasses the cache: it reads each table anew, adjusts its keys and saves it through
 * ParseDictToCSV and SaveLocalizationFile.
 */
#include "ui/localization/LocalizationFileManager.hpp"

#include <unordered_set>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Resources.hpp"

namespace Game {
namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool validUtf8(std::string_view s) {
    // The lead byte gives the sequence length and the top bits of the code point; each following
    // byte adds six bits. For C3 A9 the lead leaves 3, and 3 * 64 + 0x29 gives 233, which is
    // U+00E9.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            cp = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            cp = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            cp = b & 0x07u;
        } else {
            // Lands here for stray continuation bytes (80 to BF), for C0 and C1, which could only
            // begin overlong forms, and for F5 and above, which would exceed U+10FFFF.
            return false;
        }
        if (i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // A value that would fit a shorter form is overlong: E0 80 80 decodes to 0, below the
        // three-byte minimum of 0x800. Two-byte forms need no such test because their lead starts
        // at C2.
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string place(std::string_view source, std::size_t line) {
    return (source.empty() ? std::string("localisation table") : std::string(source)) + ", line " +
           std::to_string(line);
}

void replaceEscapedLineFeeds(std::string& line) {
    std::size_t at = 0;
    while ((at = line.find("\\n", at)) != std::string::npos) {
        // Two characters, a backslash and an n, become one line feed; the search then goes on just
        // behind it.
        line.replace(at, 2, "\n");
        ++at;
    }
}

}  // namespace

std::string LocalizationFileManager::FileName(LanguageType language) {
    // Despite its name, LocalizationFilePrefix is appended after the language name.
    return std::string(GlobalComponent::EnumName(language)) + std::string(LocalizationFilePrefix);
}

std::vector<LanguageType> LocalizationFileManager::AvailableLanguages() const {
    std::vector<LanguageType> out;
    for (const auto& [language, file] : files) out.push_back(language);
    return out;
}

void LocalizationFileManager::InitLocalizationFiles() {
    for (const auto& member : DescribeEnum(LanguageType{}).members) {
        // Languages already cached are skipped, so a repeated call only tries those that have no
        // table yet.
        if (member.value == LanguageType::None || files.Contains(member.value)) continue;
        if (std::optional<LoadedFile> file = LoadLocalizationFile(member.value))
            files.InsertOrAssign(member.value, *file);
    }
}

std::optional<LocalizationFileManager::LoadedFile> LocalizationFileManager::LoadLocalizationFile(
    LanguageType language) {
    engine::Engine* host = engine::Engine::currentOrNull();
    if (!host) return std::nullopt;
    const std::string name = FileName(language);
    std::optional<std::string> text = host->resources().loadText(name);
    if (!text) return std::nullopt;
    return LoadedFile{name, std::move(*text)};
}

void LocalizationFileManager::FillLanguageDictionary(LanguageType language, Table& dictionary) const {
    const LoadedFile* file = files.Find(language);
    if (!file)
        throw engine::Error("Localization file for '" + std::string(GlobalComponent::EnumName(language)) +
                            "' not find");
    // Parsing goes into a separate table first, so a duplicate key throws before the caller's
    // dictionary is touched. Rows are appended to whatever the dictionary already holds.
    Table parsed = ParseCSVToDict(file->text, file->name);
    for (auto& pair : parsed) dictionary.push_back(std::move(pair));
}

LocalizationFileManager::Table LocalizationFileManager::ParseCSVToDict(std::string_view text, std::string_view source) {
    Table table;
    std::unordered_set<std::string> keys;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // The bound is inclusive so that empty text, or text ending in a line feed, gets a last pass
    // over an empty line, which is skipped. For "k;v\nq;w" the first pass takes 0 to 3 and sets
    // start to 4; the second finds no feed, takes the rest and stops.
    while (start <= text.size()) {
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        std::string line(text.substr(start, end - start));
        ++lineNumber;
        start = end + 1;
        const bool last = feed == std::string_view::npos;
        // Done after the split, so an escaped line feed becomes part of the text instead of
        // starting a new row.
        replaceEscapedLineFeeds(line);
        // Lines that are empty or hold only spaces are passed over but still counted, which keeps
        // the line numbers in the warnings true to the file.
        if (line.find_first_not_of(' ') != std::string::npos) {
            if (!validUtf8(line))
                engine::log::warning("Localization: " + place(source, lineNumber) +
                                     " is not valid UTF-8; its bytes are kept as they are");
            const std::size_t first = line.find(';');
            std::string key = line.substr(0, first);
            std::string value;
            if (first == std::string::npos) {
                engine::log::warning("Localization: " + place(source, lineNumber) + " has no ';'; the key '" + key +
                                     "' gets the empty text");
            } else {
                const std::size_t second = line.find(';', first + 1);
                // For "hello;Hi;note" the separators are at 5 and 8, so two characters are taken
                // from position 6, giving "Hi".
                value = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
                if (second != std::string::npos)
                    engine::log::warning("Localization: " + place(source, lineNumber) +
                                         " has more than one ';'; the text after the second is dropped");
            }
            // The check has to come before the next statement, which moves the key away. Keys are
            // compared exactly, spaces included.
            if (!keys.insert(key).second) throw engine::Error("Found duplicate key: '" + key + ".'");
            table.emplace_back(std::move(key), std::move(value));
        }
        if (last) break;
    }
    return table;
}

std::string LocalizationFileManager::ParseDictToCSV(const Table& dictionary) {
    std::string out;
    for (const auto& [key, value] : dictionary) {
        out += key;
        out += ';';
        out += value;
        out += '\n';
    }
    return out;
}

void LocalizationFileManager::RefreshLocalizationFiles(const std::vector<std::string>& keys,
                                                       bool deleteUnusedKeys) const {
    const std::unordered_set<std::string> wanted(keys.begin(), keys.end());
    for (const auto& member : DescribeEnum(LanguageType{}).members) {
        if (member.value == LanguageType::None) continue;
        const std::optional<LoadedFile> file = LoadLocalizationFile(member.value);
        Table table;
        try {
            // A language without a table is parsed as empty text, so it gets a new table holding
            // just the requested keys.
            table = ParseCSVToDict(file ? std::string_view(file->text) : std::string_view(),
                                   file ? std::string_view(file->name) : std::string_view());
        } catch (const engine::Error& e) {
            // A table that cannot be parsed is left unsaved, and the loop goes on with the other
            // languages.
            engine::log::error("Localization: " + FileName(member.value) + " is not refreshed: " + e.what());
            continue;
        }
        std::unordered_set<std::string> present;
        for (const auto& pair : table) present.insert(pair.first);
        // Inserting into present while testing also covers a key listed twice in keys: it is added
        // once, with an empty text. Existing rows keep their place and new ones follow at the end.
        for (const std::string& key : keys)
            if (present.insert(key).second) table.emplace_back(key, std::string());
        // Every key just added is in wanted, so this removes only rows that came from the old
        // table.
        if (deleteUnusedKeys) std::erase_if(table, [&](const auto& pair) { return !wanted.contains(pair.first); });
        SaveLocalizationFile(member.value, ParseDictToCSV(table));
    }
}

bool LocalizationFileManager::SaveLocalizationFile(LanguageType language, std::string_view text) {
    engine::Engine* host = engine::Engine::currentOrNull();
    if (!host) return false;
    const std::string folder(LocalizationFilesSavePath);
    if (!host->files().createDirectories(folder)) return false;
    // No separator is put between folder and file name, so LocalizationFilesSavePath has to end
    // with one.
    return host->files().writeText(folder + FileName(language) + std::string(LocalizationFileExtension), text);
}

}  // namespace Game
