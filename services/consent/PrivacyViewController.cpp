/*
 * Asks for the privacy confirmation in the menu and keeps the music muted meanwhile. onWake hides
 * the panel, then onStart either switches the object off or mutes the music and shows the panel.
 * Confirm stores the answer and starts a routine that ends by unmuting and switching the object
 * off. mutedMusic_ ties the mute to the unmute, so music that was already muted stays muted.
 */
#include "services/consent/PrivacyViewController.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "world/sound/SoundManager.hpp"

ENGINE_REGISTER_TYPE(Game::PrivacyViewController, "Game.PrivacyViewController", engine::Behaviour) {
    t.method("Confirm", &Game::PrivacyViewController::Confirm);
    t.method("OpenLink", &Game::PrivacyViewController::OpenLink);
}

namespace Game {

void PrivacyViewController::onWake() { ShowPanel(false); }

void PrivacyViewController::onStart() {
    // Both flags default to false, so with neither stored the view switches off. Only an
    // unconfirmed policy together with a finished benchmark goes on to the panel.
    if (BaseProfile::ResolveValue<bool>(ConfirmedKey, false) ||
        !BaseProfile::ResolveValue<bool>(BenchmarkDoneKey, false)) {
        gameObject().setActive(false);
        return;
    }
    MuteMusic();
    ShowPanel(true);
}

void PrivacyViewController::Confirm() {
    // StoreValue takes the value first and the key second, the reverse of ResolveValue.
    BaseProfile::StoreValue(true, ConfirmedKey);
    ShowPanel(false);
    startRoutine(BehaviorOnAccept(), "BehaviorOnAccept");
}

engine::Routine PrivacyViewController::BehaviorOnAccept() {
    // Without a clip the routine goes straight to the unmute. The wait counts real seconds, so a
    // changed game time scale does not stretch it.
    if (m_AcceptSound) {
        if (PointSoundManager* sounds = PointSoundManager::Instance())
            sounds->PlaySoundAtPoint(transform().position(), m_AcceptSound, 1.0f);
        co_await engine::WaitRealSeconds{m_AcceptSound->length()};
    }
    UnmuteMusic();
    gameObject().setActive(false);
}

void PrivacyViewController::OpenLink() { engine::Engine::current().app().openURL(m_Link); }

void PrivacyViewController::ShowPanel(bool value) {
    engine::CanvasGroup* group = m_CanvasGroup.get();
    if (!group) return;
    group->setAlpha(value ? 1.0f : 0.0f);
    group->interactable = value;
}

void PrivacyViewController::MuteMusic() {
    SoundManager& sound = SoundManager::instance();
    // Returning before mutedMusic_ is set leaves a mute made elsewhere for others to lift.
    if (sound.MusicMuted()) return;
    sound.SetMusicMuted(true);
    mutedMusic_ = true;
}

void PrivacyViewController::UnmuteMusic() {
    if (!mutedMusic_) return;
    mutedMusic_ = false;
    SoundManager::instance().SetMusicMuted(false);
}

void PrivacyViewController::onDestroy() {
    stopAllRoutines();
    // Destruction during the accept sound stops the routine before its own unmute, so the music is
    // given back here. After a finished routine the flag is already false and this does nothing.
    UnmuteMusic();
}

}  // namespace Game
