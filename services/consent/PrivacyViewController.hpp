#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class AudioClip;
class CanvasGroup;
}  // namespace engine

namespace Game {

// The menu's privacy view: once the first-run benchmark has stored its flag,
// it asks the player to confirm the privacy policy, with the music muted,
// until "PPConfirmed" is stored. It never shows on the very first start.
class PrivacyViewController : public engine::Behaviour {
    ENGINE_TYPE(PrivacyViewController)
public:
    static constexpr const char* ConfirmedKey = "PPConfirmed";
    static constexpr const char* BenchmarkDoneKey = "PerformanceDetected";

    std::string m_Link;  // the policy page
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::shared_ptr<engine::AudioClip> m_AcceptSound;

    // Stores the confirmation, hides the panel, plays the accept sound and,
    // once it has played, gives the music back and switches the view off.
    void Confirm();
    // Opens the policy page in the platform's browser.
    void OpenLink();
    // Alpha 1 and interactable, or alpha 0 and not.
    void ShowPanel(bool value);
    void MuteMusic();
    // Gives the music back only when this view muted it.
    void UnmuteMusic();
    engine::Routine BehaviorOnAccept();

    void onWake() override;
    // Shows the panel while unconfirmed and after the benchmark; else switches the view off.
    void onStart() override;
    void onDestroy() override;

private:
    bool mutedMusic_ = false;
};

}  // namespace Game
