#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.hpp"

namespace Game {

// The privacy-policy start-up scene: the player reads the policy and accepts
// it before the menu loads; once accepted, every later start passes straight
// on. The acceptance is a plain preferences integer (1: accepted), outside
// the profile, and is never cleared by the game.
class PrivacyPolicyManager : public engine::Behaviour {
    ENGINE_TYPE(PrivacyPolicyManager)
public:
    // The acceptance flag as a stored integer: true only for 1.
    class PrivacyPolicyPrefs {
    public:
        static bool GetBool(std::string_view key);
        static void SetBool(std::string_view key, bool value);
    };

    std::string privacyPolicyAcceptedKey = "PrivacyPolicyAcceptedKey";
    std::string mainSceneName = "Menu";
    // The policy page: the site (a setting of the build) + "/privacy-policy/".
    std::string policyLink = "https://vantrel.com/privacy-policy/";

    // Opens the policy page in the platform's browser.
    void ShowPrivatePolicyClicked();
    // Stores the acceptance and loads the main scene.
    void AcceptButtonClicked();
    // Leaves the screen: the task goes to the back on Android 8.0 and later
    // (API level above 25), the application quits on older ones. A failure is
    // logged and the game stays on this scene.
    void CloseButtonClicked();
    // Loads the main scene as a single scene.
    void LoadMainScene();

    // Passes straight on when the policy was accepted before.
    void onWake() override;
};

}  // namespace Game
