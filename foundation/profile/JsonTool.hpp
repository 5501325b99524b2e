#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Error.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/JsonFields.hpp"

namespace KX_Library::Common {

// Plain records to and from JSON text by field name (the engine's field
// mapper), JSON text re-indented for people, and JSON files written under the
// application data folder.
class JsonTool {
public:
    // One level of indentation in FormatJson.
    static constexpr std::string_view INDENT_STRING = "    ";

    // The record's fields as JSON text, re-indented by FormatJson.
    template <engine::JsonRecord T>
    static std::string SerializeObject(const T& value) {
        return FormatJson(engine::compactJson(engine::toJson(value)));
    }

    // A new record filled from the members of `text` whose names match its
    // fields; the other fields keep their defaults, members of the wrong type are
    // warned about and keep theirs. The JSON text null holds no record: empty
    // result. Text that is not JSON, or JSON other than an object or null,
    // throws engine::Error with the reason (callers that take outside text catch it).
    template <engine::JsonRecord T>
    static std::optional<T> DeserializeObject(std::string_view text) {
        const engine::Json json = parseObject(text);
        if (json.is_null()) return std::nullopt;
        T record{};
        engine::fromJson(json, record, "JsonTool.DeserializeObject");
        return record;
    }

    // Re-indents JSON text: a line break after every opening bracket and comma
    // and before every closing bracket, four spaces per level, one space after
    // each colon; everything inside string literals is left alone. Any text is
    // accepted (it is walked, not parsed).
    static std::string FormatJson(std::string_view text);

    // Write `json` as UTF-8 to <application data folder><path>.json. `path`
    // starts with its own "/" ("/Configs/camera"); a path that does not, or that
    // leads out of the folder, is refused. CreateJsonFile writes a new file, or
    // hands over to SaveJson when the file exists; SaveJson replaces the file's
    // content. Afterwards the file holds exactly `json`. A refused path or a
    // failed write (a missing folder, no permission) throws engine::Error.
    static void CreateJsonFile(std::string_view path, std::string_view json) {
        CreateJsonFile(appDataFolder(), path, json);
    }
    static void SaveJson(std::string_view path, std::string_view json) { SaveJson(appDataFolder(), path, json); }
    // The same under another folder.
    static void CreateJsonFile(const std::filesystem::path& folder, std::string_view path, std::string_view json);
    static void SaveJson(const std::filesystem::path& folder, std::string_view path, std::string_view json);

private:
    // The running engine's application data folder (throws engine::Error without an engine).
    static std::filesystem::path appDataFolder() { return engine::Engine::current().files().appDataPath(); }
    static engine::Json parseObject(std::string_view text);
};

}  // namespace KX_Library::Common
