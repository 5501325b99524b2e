/*
 * Maps a scene to its name; a value outside the enum falls past the switch and returns as digits,
 * so 7 gives "7".
 */
#include "foundation/app/Constants.hpp"

namespace Game {

std::string Constants::SceneName(Scenes scene) {
    switch (scene) {
        case Scenes::Menu: return "Menu";
        case Scenes::Game: return "Game";
        case Scenes::PerformanceDetecting: return "PerformanceDetecting";
    }
    return std::to_string(static_cast<int>(scene));
}

}  // namespace Game
