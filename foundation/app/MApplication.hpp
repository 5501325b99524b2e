#pragma once
#include "foundation/app/Constants.hpp"

namespace Game {

// The little application state that lives across scene loads, for the whole
// run (nothing stores it): the level chosen on the level-select page and the
// menu page to open next.
//
// On first use the state is made: CurrentLevel 1, MenuState None, and the
// device screen is told never to sleep.
class MApplication {
public:
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    static Constants::MenuState MenuState();
    static void SetMenuState(Constants::MenuState state);

private:
    MApplication();
    static MApplication& instance();

    int currentLevel = 1;
    Constants::MenuState menuState = Constants::MenuState::None;
};

}  // namespace Game
