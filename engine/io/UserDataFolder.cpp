/*
 * Computes the per-user data folder from the values passed in; it neither reads the environment
 * nor creates the folder.
 */
#include "engine/io/UserDataFolder.hpp"

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> userDataFolder(std::string_view name, const char* xdgDataHome, const char* home,
                                       std::string& error) {
    const fs::path folder{std::string(name)};
    // A name with a separator, such as "a/b" or "a/", has a parent path and is refused, so the
    // result is exactly one level below the base folder.
    if (name.empty() || name == "." || name == ".." || folder.has_parent_path() || folder.is_absolute()) {
        error = "'" + std::string(name) + "' is not a folder name";
        return std::nullopt;
    }
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome).lexically_normal() / folder;
    if (home && *home && fs::path(home).is_absolute())
        return fs::path(home).lexically_normal() / ".local" / "share" / folder;
    error = "neither XDG_DATA_HOME nor HOME names an absolute folder";
    return std::nullopt;
}

}  // namespace engine
