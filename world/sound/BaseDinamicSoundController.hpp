#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "world/sound/BaseSoundController.hpp"

namespace engine {
class AudioSource;
}

namespace Game {

// Keeps a list of audio sources (anywhere, not only its own object) at the
// user's volume while it is enabled: on enable it applies the current effects
// volume and follows the effects or game-sound volume (chosen by
// IsInGameSound at that moment); on disable it stops following.
class BaseDinamicSoundController : public BaseSoundController {
    ENGINE_TYPE(BaseDinamicSoundController)

    std::vector<engine::Ref<engine::AudioSource>> sources;

    BaseDinamicSoundController() = default;
    BaseDinamicSoundController(const BaseDinamicSoundController&) = default;

    // Its work is done on enable, not when it wakes.
    void onWake() override {}
    void onEnable() override;
    void onDisable() override;

    // Every listed source that still exists takes ScaledVolume(value).
    void ApplyVolume(float value);

    void remapReferences(const engine::CloneMap& map) override;

private:
    // The kind it subscribed to on its last enable, so disable leaves that one.
    bool subscribedInGame = false;
    bool subscribed = false;
};

}  // namespace Game
