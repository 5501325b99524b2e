#pragma once
#include <string>

namespace Game {

// The scenes the game switches between and the menu pages it can open first.
class Constants {
public:
    // A scene is loaded by the text of its member name.
    enum class Scenes { Menu = 0, Game = 1, PerformanceDetecting = 2 };
    // Which page the menu scene opens first.
    enum class MenuState { None = 0, Levels = 1 };

    // "Menu", "Game" or "PerformanceDetecting"; another value reads as its number.
    static std::string SceneName(Scenes scene);
};

}  // namespace Game
