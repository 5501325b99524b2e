#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The file that marks a folder as the game's resources.
inline constexpr const char* kResourcesMarker = "ProjectSettings.json";

// The running executable's own path (empty when the system cannot tell).
std::filesystem::path executablePath();

// The game's resources, so that a run from any folder finds them: `given`
// (from the command line) when not empty, which must be a folder; else the
// first folder "resources" holding ProjectSettings.json in the executable's
// folder or one of the folders above it (the build puts the executable in
// build/app/, below the repository's resources/). nullopt, with `error`
// naming where it looked, when there are none: the game does not run on
// defaults without its resources.
std::optional<std::filesystem::path> findResourceFolder(const std::string& given,
                                                        const std::filesystem::path& executable, std::string& error);

}  // namespace app
