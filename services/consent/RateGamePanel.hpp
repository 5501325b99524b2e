#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class CanvasGroup;
}

namespace Game {

// Invites the player to rate the game in the platform's store, at every start
// from the 25th whole hour after the first game until the player follows the
// invitation or closes it.
class RateGamePanel : public engine::Behaviour {
    ENGINE_TYPE(RateGamePanel)
public:
    static constexpr const char* StringKey = "RateGamePanelShown";
    // The store's application-link prefix on Android; the page is this prefix
    // followed by the application's identifier.
    static constexpr const char* AndroidStorePrefix = "market://details?id=";

    int hoursAfterWhichShowPanel = 24;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::string link;  // built at start

    // Opens the store page, switches the panel off and remembers it.
    void OpenLink();
    // Switches the panel off and remembers it.
    void HidePanel();
    void ShowPanel(bool value);
    bool IsNotYetShown() const;
    // More than hoursAfterWhichShowPanel whole hours since the first game.
    bool IsItRightTime() const;
    void RememberThatPanelIsShown();

    void onWake() override;
    void onStart() override;
    void onDestroy() override;
};

}  // namespace Game
