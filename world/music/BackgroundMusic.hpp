#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Scene;
enum class LoadMode;
}  // namespace engine

namespace Game {

// The game's one music player, kept across scene loads and owning the only
// music source. In the menu it plays random tracks of `Clips` (once the
// first-run benchmark has been done); in the game scene its source is silent
// unless the car radio or a timed quest uses it.
class BackgroundMusic : public engine::Behaviour {
public:
    // The registered player; nullptr when there is none.
    static BackgroundMusic* Instance();

    std::vector<std::shared_ptr<engine::AudioClip>> Clips;
    // The loop played while a timed quest runs.
    std::shared_ptr<engine::AudioClip> TimeQuestClip;
    // Kept with the player's data; nothing reads it.
    bool PlayBackgroundInGameScene = false;
    // The source's volume is this share of the music volume once it changes.
    float MusicVolumeFactor = 0.5f;

    // The music source: the one set at wake-up, else the one on this object.
    engine::AudioSource* GetAudioSource() const;

    // Silences the radio and blocks it, and loops TimeQuestClip (started
    // unless it already plays). Called when a timed quest starts.
    void PlayTimeQuestClip();
    // Unblocks the radio, stops the loop, and turns the radio back on when the
    // player sits in a vehicle that has one. Called when the timed quest ends.
    void StopTimeQuestClip();

    // Whether menu tracks are to play now: the active scene is "Menu" and the
    // stored "PerformanceDetected" flag reads true. Recomputed on each call.
    bool HasPlayClips();

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    void onSceneLoaded(engine::Scene& scene, engine::LoadMode mode);
    void onMusicChanged(float value);
    void playNextMenuClip();

    static engine::Ref<BackgroundMusic> instance;
    engine::Ref<engine::AudioSource> _thisAudio;
    bool playClips = false;
    int lastClipIndex = -1;
};

}  // namespace Game
