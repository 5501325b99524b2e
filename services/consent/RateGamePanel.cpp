/*
 * Invites the player to rate the game and remembers the answer in the profile. onWake makes the
 * panel invisible, then onStart builds the store link and either reveals the panel or switches its
 * object off. OpenLink and HidePanel both store the flag that IsNotYetShown reads, so merely
 * showing the panel does not count as shown.
 */
#include "services/consent/RateGamePanel.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/time/TimeManager.hpp"

ENGINE_REGISTER_TYPE(Game::RateGamePanel, "Game.RateGamePanel", engine::Behaviour) {
    t.method("OpenLink", &Game::RateGamePanel::OpenLink);
    t.method("HidePanel", &Game::RateGamePanel::HidePanel);
}

namespace Game {

// Only the canvas group changes here; the object stays active until onStart decides.
void RateGamePanel::onWake() { ShowPanel(false); }

void RateGamePanel::onStart() {
    link = std::string(AndroidStorePrefix) + engine::Engine::current().app().identifier();
    if (IsNotYetShown() && IsItRightTime()) ShowPanel(true);
    else gameObject().setActive(false);
}

void RateGamePanel::onDestroy() { stopAllRoutines(); }

bool RateGamePanel::IsNotYetShown() const { return !BaseProfile::ResolveValue<bool>(StringKey, false); }

// The comparison is strict: with the default 24, a result of 24 still says no and 25 says yes.
bool RateGamePanel::IsItRightTime() const { return hoursAfterWhichShowPanel < TimeManager::GetHoursFromFirstGame(); }

void RateGamePanel::RememberThatPanelIsShown() { BaseProfile::StoreValue(true, StringKey); }

void RateGamePanel::OpenLink() {
    engine::Engine::current().app().openURL(link);
    gameObject().setActive(false);
    RememberThatPanelIsShown();
}

void RateGamePanel::HidePanel() {
    gameObject().setActive(false);
    RememberThatPanelIsShown();
}

// Interaction follows visibility, so the transparent panel takes no input. Without a canvas group
// the call changes nothing.
void RateGamePanel::ShowPanel(bool value) {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    group->setAlpha(value ? 1.0f : 0.0f);
    group->interactable = value;
}

}  // namespace Game
