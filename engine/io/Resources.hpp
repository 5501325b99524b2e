#pragma once
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/io/SandboxPath.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace engine {

// The game's read-only resources: text resources and settings assets under one
// folder (the repository's resources/ at run time), named by a path without
// extension such as "Config/ThirdPersonConfig" or "Load scene settings".
//
// A resource path is "/"-separated and relative to the folder; absolute paths,
// ".." escapes and links leading out of the folder are refused with an error log.
// The file of a path is the first that exists of, in this order:
//   <path>.json, <path>.txt, <path>.csv, <path>.bytes
// Settings assets are read from <path>.json only.
//
// Main thread only.
class Resources {
public:
    explicit Resources(const std::filesystem::path& folder);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const std::filesystem::path& folder() const { return sandbox_.root(); }

    // The file that `path` names (see above); nullopt when there is none (not
    // logged: optional resources are looked up routinely) or the path is refused (logged).
    std::optional<std::filesystem::path> find(std::string_view path) const;

    // The whole file as text (a leading UTF-8 byte-order mark removed); nullopt
    // as for find, or when the file cannot be read (logged).
    std::optional<std::string> loadText(std::string_view path) const;
    // The whole file as bytes; nullopt as for loadText.
    std::optional<std::vector<std::uint8_t>> loadBytes(std::string_view path) const;

    // The settings asset of type T at `path`, read from "<path>.json" with the
    // field mapper on the first load; its onEnable() runs once, right then.
    // Later loads of the same path (also spelt "a/./b" for "a/b") return the
    // same object, edits included. nullptr, with a log line naming the file,
    // when the file is missing (warning), is not a JSON object (error), or the
    // path already holds an asset of another type (error). Fields of the wrong
    // type are warned about and keep their defaults; the asset still loads.
    template <class T>
    requires std::derived_from<T, SettingsAsset> && JsonRecord<T> && std::default_initializable<T> T* load(
        std::string_view path);

    // Other kinds of asset (templates, sprites, textures, clips, materials ...)
    // are added by the modules that define them. A loader builds the object for
    // a path, or returns nullptr (and logs why) when there is none.
    using Loader = std::function<std::unique_ptr<Object>(Resources&, std::string_view path)>;
    // Replaces the loader of the same kind; returns true when there was none before.
    bool registerLoader(std::string kind, Loader loader);
    bool hasLoader(std::string_view kind) const;
    // The object of `kind` at `path`, built by its loader on first use and then
    // shared like a settings asset. nullptr when the kind has no loader (error
    // log) or the loader found nothing (not cached, so a later call tries again).
    Object* loadAs(std::string_view kind, std::string_view path);
    template <class T>
    T* loadAs(std::string_view kind, std::string_view path) {
        return dynamic_cast<T*>(loadAs(kind, path));
    }

private:
    // The path as cache key ("a/./b" and "a/b" agree); nullopt when refused (logged).
    std::optional<std::string> cacheKey(std::string_view path) const;
    // The JSON object of "<key>.json"; nullopt after logging why not.
    std::optional<Json> readAssetJson(const std::string& key) const;
    std::string describeFile(const std::string& key, std::string_view extension) const;
    SettingsAsset* cachedAsset(const std::string& key) const;
    // Stores the asset under `key`, names it and runs its onEnable().
    void adopt(const std::string& key, std::unique_ptr<SettingsAsset> asset);
    void logTypeClash(const std::string& key) const;

    SandboxPath sandbox_;
    std::map<std::string, std::unique_ptr<SettingsAsset>, std::less<>> assets_;
    std::map<std::string, Loader, std::less<>> loaders_;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Object>> objects_;
};

template <class T>
requires std::derived_from<T, SettingsAsset> && JsonRecord<T> && std::default_initializable<T> T* Resources::load(
    std::string_view path) {
    const std::optional<std::string> key = cacheKey(path);
    if (!key) return nullptr;
    if (SettingsAsset* cached = cachedAsset(*key)) {
        T* typed = dynamic_cast<T*>(cached);
        if (!typed) logTypeClash(*key);
        return typed;
    }
    std::optional<Json> json = readAssetJson(*key);
    if (!json) return nullptr;
    auto asset = std::make_unique<T>();
    fromJson(*json, *asset, describeFile(*key, ".json"));
    T* raw = asset.get();
    adopt(*key, std::move(asset));
    return raw;
}

}  // namespace engine
