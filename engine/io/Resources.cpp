/*
 * Turns resource paths without extension into files, text, bytes, parsed JSON and cached objects.
 * Path lookups begin in cacheKey, which drops what the sandbox refuses and normalises the rest.
 * Text and bytes then go through find and are read from disk on each call, while settings assets
 * and loader-built objects are kept in maps under the normalised path. Those maps own the objects,
 * so callers get plain pointers they must not delete. For a settings asset, load asks cachedAsset
 * first, then readAssetJson, and ends with adopt.
 */
#include "engine/io/Resources.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The order is the precedence: with both a.json and a.txt present, find gives a.json.
constexpr std::array<std::string_view, 4> kExtensions = {".json", ".txt", ".csv", ".bytes"};

// Binary mode and stream buffer iterators keep whitespace and line ends as stored. An empty file
// gives an empty string, which callers must tell apart from nullopt.
std::optional<std::string> readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

void stripByteOrderMark(std::string& text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

// The error_code overload turns a failed query into false instead of an exception. A directory
// called a.json also gives false, so find goes on to a.txt.
bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

Resources::Resources(const fs::path& folder) : sandbox_(folder) {}

std::optional<std::string> Resources::cacheKey(std::string_view path) const {
    const SandboxResult resolved = sandbox_.resolve(path);
    if (!resolved.path) {
        log::error("Resources: refused path '" + std::string(path) + "': " + SandboxPath::describe(resolved.refusal));
        return std::nullopt;
    }
    // The key stays relative and has no extension: "a/x/../b" becomes "a/b". Callers append the
    // extension themselves.
    return fs::path(std::string(path)).lexically_normal().generic_string();
}

std::optional<fs::path> Resources::find(std::string_view path) const {
    const std::optional<std::string> key = cacheKey(path);
    if (!key) return std::nullopt;
    for (std::string_view extension : kExtensions) {
        // The name with its extension is another file than the one cacheKey checked, and may
        // itself be a link, so it is resolved again.
        const SandboxResult candidate = sandbox_.resolve(*key + std::string(extension));
        if (!candidate.path) {
            log::error("Resources: refused '" + *key + std::string(extension) +
                       "': " + SandboxPath::describe(candidate.refusal));
            // A refused candidate ends the search; a later extension is not tried in its place.
            return std::nullopt;
        }
        if (isFile(*candidate.path)) return candidate.path;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    const std::optional<fs::path> file = find(path);
    if (!file) return std::nullopt;
    std::optional<std::string> text = readWhole(*file);
    if (!text) {
        log::error("Resources: cannot read '" + file->string() + "'");
        return std::nullopt;
    }
    stripByteOrderMark(*text);
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::loadBytes(std::string_view path) const {
    const std::optional<fs::path> file = find(path);
    if (!file) return std::nullopt;
    std::optional<std::string> data = readWhole(*file);
    if (!data) {
        log::error("Resources: cannot read '" + file->string() + "'");
        return std::nullopt;
    }
    // A leading byte-order mark stays in the data here, unlike in loadText.
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

std::string Resources::describeFile(const std::string& key, std::string_view extension) const {
    return "resource '" + key + std::string(extension) + "'";
}

std::optional<Json> Resources::readAssetJson(const std::string& key) const {
    const SandboxResult file = sandbox_.resolve(key + ".json");
    if (!file.path) {
        log::error("Resources: refused '" + key + ".json': " + SandboxPath::describe(file.refusal));
        return std::nullopt;
    }
    if (!isFile(*file.path)) {
        log::warning("Resources: no settings asset '" + key + "' (" + file.path->string() + " does not exist)");
        return std::nullopt;
    }
    std::optional<std::string> text = readWhole(*file.path);
    if (!text) {
        log::error("Resources: cannot read '" + file.path->string() + "'");
        return std::nullopt;
    }
    stripByteOrderMark(*text);
    JsonParseResult parsed = tryParseJson(*text);
    if (!parsed) {
        log::error("Resources: " + describeFile(key, ".json") + " is not valid JSON: " + parsed.error);
        return std::nullopt;
    }
    // An array or a bare number is valid JSON too, but has no named fields for the mapper to read.
    if (!parsed.value->is_object()) {
        log::error("Resources: " + describeFile(key, ".json") + " must hold a JSON object, not " +
                   std::string(parsed.value->type_name()));
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without the move the whole JSON tree
    // would be copied.
    return std::move(parsed.value);
}

// Gives the base type, so that load can tell a miss (null here) from an asset of another type (its
// cast fails).
SettingsAsset* Resources::cachedAsset(const std::string& key) const {
    const auto it = assets_.find(key);
    return it == assets_.end() ? nullptr : it->second.get();
}

// The asset is named and stored before onEnable runs, so an onEnable that loads its own path gets
// this same object instead of reading the file again. If onEnable throws a std::exception, it is
// logged and the asset stays cached; later loads return it without another onEnable call.
void Resources::adopt(const std::string& key, std::unique_ptr<SettingsAsset> asset) {
    asset->name_ = key;
    SettingsAsset& stored = *asset;
    assets_[key] = std::move(asset);
    try {
        stored.onEnable();
    } catch (const std::exception& e) {
        log::exception(e, &stored);
    }
}

void Resources::logTypeClash(const std::string& key) const {
    log::error("Resources: '" + key + "' is already loaded as a settings asset of another type");
}

// Replacing a loader leaves objects_ alone: what the former loader built is still handed out for
// its paths.
bool Resources::registerLoader(std::string kind, Loader loader) {
    auto [it, added] = loaders_.insert_or_assign(std::move(kind), std::move(loader));
    (void)it;
    return added;
}

bool Resources::hasLoader(std::string_view kind) const { return loaders_.find(kind) != loaders_.end(); }

Object* Resources::loadAs(std::string_view kind, std::string_view path) {
    const auto loader = loaders_.find(kind);
    if (loader == loaders_.end()) {
        log::error("Resources: no loader for assets of kind '" + std::string(kind) + "'");
        return nullptr;
    }
    const std::optional<std::string> key = cacheKey(path);
    if (!key) return nullptr;
    // Kind and path together form the key, so one path loaded under two kinds gives two separate
    // objects.
    std::pair<std::string, std::string> slot{std::string(kind), *key};
    if (const auto it = objects_.find(slot); it != objects_.end()) return it->second.get();
    // Copy the loader: it may register other loaders while it runs.
    const Loader load = loader->second;
    std::unique_ptr<Object> made = load(*this, *key);
    if (!made) return nullptr;
    Object* raw = made.get();
    objects_[std::move(slot)] = std::move(made);
    return raw;
}

}  // namespace engine
