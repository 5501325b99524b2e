#pragma once
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The game scene's interface root.
//
// Built so far: the instance, the two moments other parts hook into (leaving
// the game for the menu and opening the pause panel) and pausing and resuming
// behind an interstitial request. The screens, the end of a level and the
// exit dialog are still to come.
class UIGame : public engine::Behaviour {
public:
    // Raised when the player leaves the game for the menu.
    engine::Event<> OnExitInMenu;
    // Raised when the in-game pause panel opens.
    engine::Event<> OnPausePanelOpen;

    // The interface root of the scene, or nullptr.
    static UIGame* Instance();

    // An interstitial request at "gameplay_pause"; its continuation, which
    // runs whether or not an ad follows, raises OnPausePanelOpen and pauses.
    void Pause();
    // An interstitial request at "gameplay_pause" whose continuation resumes.
    void Resume();

    void onWake() override;
    void onDestroy() override;

private:
    static engine::Ref<UIGame> instance;
};

}  // namespace Game
