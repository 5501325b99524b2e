#pragma once
#include <string>
#include <string_view>

namespace Game {

// Text files of the camera framework (its configuration files). Paths are
// relative to the game's persistent data folder; absolute paths and ".." are
// refused with an error log, as every file access of the game is.
class IO {
public:
    // The whole file's text; empty when the file does not exist or the path is refused.
    static std::string ReadTextFile(std::string_view path);
    // Writes the text, replacing the file; false when it could not be stored.
    static bool WriteTextFile(std::string_view path, std::string_view text);
};

}  // namespace Game
