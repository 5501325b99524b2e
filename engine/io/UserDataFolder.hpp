#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The per-user folder where a program keeps its data, after the XDG base
// directory convention: $XDG_DATA_HOME/<name> when XDG_DATA_HOME holds an
// absolute path, else $HOME/.local/share/<name> (a relative XDG_DATA_HOME is
// ignored, as the convention says). Pass the two variables as read from the
// environment (null when unset). nullopt, with `error` set, when neither gives
// an absolute path, or when `name` is not one plain folder name.
std::optional<std::filesystem::path> userDataFolder(std::string_view name, const char* xdgDataHome, const char* home,
                                                    std::string& error);

}  // namespace engine
