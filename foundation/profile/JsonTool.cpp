/*
 * Lays JSON text out for reading, checks that parsed text holds an object or null, and writes text
 * to .json files inside a given folder. Both file-writing calls get their target from jsonFilePath
 * and end in writeWhole, so a path is checked before its file is opened. No state is kept between
 * calls.
 */
#include "foundation/profile/JsonTool.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/io/SandboxPath.hpp"

namespace KX_Library::Common {

namespace fs = std::filesystem;

namespace {

void appendIndent(std::string& out, int depth) {
    for (int i = 0; i < depth; ++i) out.append(JsonTool::INDENT_STRING);
}

// The file <folder><path>.json, checked to stay inside the folder.
fs::path jsonFilePath(const fs::path& root, std::string_view path) {
    // The empty test must come first, since front() on an empty view is undefined.
    if (path.empty() || path.front() != '/')
        throw engine::Error("JsonTool: the file path '" + std::string(path) +
                            "' must start with '/' (it is appended to the application data folder)");
    const engine::SandboxPath folder(root);
    // Dropping the slash makes the path relative: "/Configs/camera" becomes "Configs/camera.json".
    const std::string relative = std::string(path.substr(1)) + ".json";
    const engine::SandboxResult resolved = folder.resolve(relative);
    if (!resolved.path)
        throw engine::Error("JsonTool: refused the file path '" + std::string(path) +
                            "': " + engine::SandboxPath::describe(resolved.refusal));
    return *resolved.path;
}

void writeWhole(const fs::path& file, std::string_view json) {
    // Binary mode keeps line breaks from being translated on Windows.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw engine::Error("JsonTool: cannot open '" + file.string() + "' for writing: " + std::strerror(errno));
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    // Closing flushes the buffer, so the check below also catches errors that only show up then.
    out.close();
    if (!out) throw engine::Error("JsonTool: writing '" + file.string() + "' failed");
}

}  // namespace

engine::Json JsonTool::parseObject(std::string_view text) {
    engine::Json json = engine::parseJson(text);  // throws engine::Error("Invalid JSON: ...")
    // Null passes so that DeserializeObject can answer it with an empty result.
    if (!json.is_object() && !json.is_null())
        throw engine::Error("JsonTool.DeserializeObject: the JSON text must hold an object, not " +
                            std::string(json.type_name()));
    return json;
}

// Walks the text once, tracking only depth and inString. {"a":[1,2]} puts "a" at four spaces and 1
// and 2 at eight. Whitespace outside strings is copied too, so text that is already indented gains
// extra breaks.
std::string JsonTool::FormatJson(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '{':
            case '[':
                out.push_back(c);
                if (!inString) {
                    out.push_back('\n');
                    ++depth;
                    appendIndent(out, depth);
                }
                break;
            case '}':
            case ']':
                if (!inString) {
                    out.push_back('\n');
                    // Depth drops before the indent, so the bracket lines up with the line that
                    // opened it. Surplus closers take depth below zero, where appendIndent adds
                    // nothing.
                    --depth;
                    appendIndent(out, depth);
                }
                out.push_back(c);
                break;
            case '"': {
                out.push_back(c);
                // An even run of backslashes before the quote escapes only itself.
                std::size_t backslashes = 0;
                // One backslash before the quote keeps the string open; two are an escaped
                // backslash, so the quote closes it.
                for (std::size_t k = i; k > 0 && text[k - 1] == '\\'; --k) ++backslashes;
                if (backslashes % 2 == 0) inString = !inString;
                break;
            }
            case ',':
                out.push_back(c);
                if (!inString) {
                    out.push_back('\n');
                    appendIndent(out, depth);
                }
                break;
            case ':':
                out.push_back(c);
                if (!inString) out.push_back(' ');
                break;
            default: out.push_back(c); break;
        }
    }
    return out;
}

void JsonTool::CreateJsonFile(const fs::path& folder, std::string_view path, std::string_view json) {
    const fs::path file = jsonFilePath(folder, path);
    std::error_code ec;
    // With the error code, a failed lookup counts as "not there" instead of throwing, and
    // writeWhole then reports any real problem.
    if (fs::exists(file, ec)) {
        SaveJson(folder, path, json);
        return;
    }
    writeWhole(file, json);
}

void JsonTool::SaveJson(const fs::path& folder, std::string_view path, std::string_view json) {
    writeWhole(jsonFilePath(folder, path), json);
}

}  // namespace KX_Library::Common
