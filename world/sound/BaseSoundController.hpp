#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class AudioSource;
}

namespace Game {

// Keeps the audio source on its own object at the user's volume: VolumeEffect
// times the effects volume (times the music volume for a music player),
// following the effects volume, or the game-sound volume (silent while the
// game is paused) for an in-game sound. Which of the two it follows is chosen
// when its object wakes; it listens for as long as it lives.
class BaseSoundController : public engine::Behaviour {
    ENGINE_TYPE(BaseSoundController)

    float VolumeEffect = 1.0f;
    // Follows the game-sound volume rather than the effects volume.
    bool IsInGameSound = false;
    // Also scaled by the music volume.
    bool IsMusicPlayer = false;

    BaseSoundController() = default;
    BaseSoundController(const BaseSoundController&) = default;

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

protected:
    // VolumeEffect x value, times the stored music volume for a music player.
    float ScaledVolume(float value) const;

private:
    void OnVolumeChanged(float value);

    engine::Ref<engine::AudioSource> source;
};

}  // namespace Game
