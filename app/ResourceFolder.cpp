/*
 * Locates the running program and, from there, its data folder. An explicitly given folder is
 * checked alone and never falls back to the search, so a mistyped path is reported. Failures come
 * back as an empty path or nullopt with a message.
 */
#include "app/ResourceFolder.hpp"

#include "app/EchoedText.hpp"

namespace app {

namespace fs = std::filesystem;

fs::path executablePath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

std::optional<fs::path> findResourceFolder(const std::string& given, const fs::path& executable, std::string& error) {
    std::error_code ec;
    if (!given.empty()) {
        // Made absolute, so a later change of working directory does not matter.
        if (fs::is_directory(given, ec)) return fs::absolute(given, ec);
        error = "the resources folder '" + echoed(given) + "' given with --resources is not a folder";
        return std::nullopt;
    }
    if (executable.empty()) {
        error = "the executable's place is unknown, so its resources cannot be found; give them with --resources DIR";
        return std::nullopt;
    }
    std::string looked;
    // For /r/build/app/game this tries /r/build/app/resources, /r/build/resources, then
    // /r/resources.
    for (fs::path folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const fs::path candidate = folder / "resources";
        if (fs::is_regular_file(candidate / kResourcesMarker, ec)) return candidate;
        looked += (looked.empty() ? "" : ", ") + candidate.string();
        // The root is its own parent, so without this the loop would never end.
        if (folder == folder.root_path()) break;
    }
    error = "the game's resources were not found (no resources/" + std::string(kResourcesMarker) + " in " + looked +
            "); give their folder with --resources DIR";
    return std::nullopt;
}

}  // namespace app
