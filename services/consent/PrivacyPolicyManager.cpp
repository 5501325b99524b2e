/*
 * Runs the policy screen around one stored flag. On wake a stored acceptance loads the main scene
 * at once; otherwise the screen waits for its buttons, which open the policy, accept it or leave.
 * Accepting writes and flushes the flag before the scene load is requested, and the next start
 * reads it back under the same key.
 */
#include "services/consent/PrivacyPolicyManager.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/web/Device.hpp"

ENGINE_REGISTER_TYPE(Game::PrivacyPolicyManager, "Game.PrivacyPolicyManager", engine::Behaviour) {
    t.method("ShowPrivatePolicyClicked", &Game::PrivacyPolicyManager::ShowPrivatePolicyClicked);
    t.method("AcceptButtonClicked", &Game::PrivacyPolicyManager::AcceptButtonClicked);
    t.method("CloseButtonClicked", &Game::PrivacyPolicyManager::CloseButtonClicked);
}

namespace Game {

bool PrivacyPolicyManager::PrivacyPolicyPrefs::GetBool(std::string_view key) {
    // A key that was never stored reads as 0, so a first start counts as not accepted.
    return engine::Engine::current().prefs().getInt(key, 0) == 1;
}

void PrivacyPolicyManager::PrivacyPolicyPrefs::SetBool(std::string_view key, bool value) {
    engine::Preferences& prefs = engine::Engine::current().prefs();
    prefs.setInt(key, value ? 1 : 0);
    // The acceptance must survive a crash right after the menu loads.
    prefs.flush();
}

void PrivacyPolicyManager::onWake() {
    if (PrivacyPolicyPrefs::GetBool(privacyPolicyAcceptedKey)) LoadMainScene();
}

void PrivacyPolicyManager::ShowPrivatePolicyClicked() { engine::Engine::current().app().openURL(policyLink); }

void PrivacyPolicyManager::AcceptButtonClicked() {
    PrivacyPolicyPrefs::SetBool(privacyPolicyAcceptedKey, true);
    LoadMainScene();
}

void PrivacyPolicyManager::CloseButtonClicked() {
    try {
        engine::Device* device = engine::Device::find();
        // Thrown so that a missing device takes the same path as a failing call below: the catch
        // logs it and the screen stays usable.
        if (!device) throw engine::Error("the platform bridge is not available");
        // Level 26 moves the task to the back; level 25 still quits.
        if (device->apiLevel() > 25) device->moveTaskToBack();
        else device->quit();
    } catch (const std::exception& e) {
        engine::log::error(std::string("Can't leave the privacy policy screen: ") + e.what(), this);
    }
}

void PrivacyPolicyManager::LoadMainScene() { engine::Engine::current().scenes().load(mainSceneName); }

}  // namespace Game
