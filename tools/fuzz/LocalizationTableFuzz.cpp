// libFuzzer target for the localisation table reader and the text helpers of
// the localisation service.
//
// Every input is read as a table: it either reads, with unique keys and
// values that hold no ';', or fails with the duplicate-key error. A table
// whose texts hold no line break is written and must read back the same. The
// input is also cut into keys and raised to capitals; both must return.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "ui/localization/LocalizationFileManager.hpp"
#include "ui/localization/LocalizationUtils.hpp"

namespace {

using Game::LocalizationFileManager;

[[noreturn]] void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "localization table fuzz: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

bool breaksLines(const std::string& s) {
    return s.find('\n') != std::string::npos || s.find("\\n") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::setEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> keys;
    Game::LocalizationUtils::SplitTextOnKeys(text, keys, false);
    for (const std::string& key : keys)
        if (key.empty() || key.find('~') != std::string::npos) fail("a key piece is empty or holds '~'", text);
    (void)Game::LocalizationUtils::ToUpper(text);

    LocalizationFileManager::Table table;
    try {
        table = LocalizationFileManager::ParseCSVToDict(text, "fuzz");
    } catch (const engine::Error& e) {
        if (std::string_view(e.what()).rfind("Found duplicate key: '", 0) != 0) fail("an unexpected error", e.what());
        return 0;
    }
    std::set<std::string> seen;
    bool plain = true;
    for (const auto& [key, value] : table) {
        if (!seen.insert(key).second) fail("a key is given twice", text);
        if (value.find(';') != std::string::npos || key.find(';') != std::string::npos)
            fail("a key or value holds ';'", text);
        if (breaksLines(key) || breaksLines(value)) plain = false;
    }
    if (plain &&
        LocalizationFileManager::ParseCSVToDict(LocalizationFileManager::ParseDictToCSV(table), "fuzz") != table)
        fail("a written table does not read back", text);
    return 0;
}
