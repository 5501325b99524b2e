#include "foundation/app/MApplication.hpp"

#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"

namespace Game {

MApplication::MApplication() {
    // A phone running the game keeps its screen on. Without a render system
    // (a run with no display model) there is no screen to tell.
    if (engine::RenderSystem* render = engine::renderOrNull())
        render->screen().setSleepTimeout(engine::Screen::kNeverSleep);
}

MApplication& MApplication::instance() {
    static MApplication state;
    return state;
}

int MApplication::CurrentLevel() { return instance().currentLevel; }
void MApplication::SetCurrentLevel(int level) { instance().currentLevel = level; }
Constants::MenuState MApplication::MenuState() { return instance().menuState; }
void MApplication::SetMenuState(Constants::MenuState state) { instance().menuState = state; }

}  // namespace Game
