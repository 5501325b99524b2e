/*
 * Reads and writes whole text files through the current engine's file service.
 */
#include "camera/framework/IO.hpp"

#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"

namespace Game {

std::string IO::ReadTextFile(std::string_view path) {
    engine::Files& files = engine::Engine::current().files();
    if (!files.exists(path)) return {};
    // A failed read also gives empty text, so callers cannot tell it from an empty file.
    return files.readText(path).value_or(std::string());
}

bool IO::WriteTextFile(std::string_view path, std::string_view text) {
    return engine::Engine::current().files().writeText(path, text);
}

}  // namespace Game
