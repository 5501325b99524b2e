#pragma once
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"

namespace Game {

// The two user volumes (effects and music, 0 to 1, kept in the profile) and
// three mutes, with an event per kind that audio components listen to. A
// plain single instance, made on first use from the stored volumes; each
// engine host gets its own.
//
// The events carry the new volume, or 0 while the matching mute is on. They
// are raised before the new volume is stored, so a listener that reads the
// manager's volume during the event reads the previous one.
class SoundManager {
public:
    enum class SoundType { Sound = 0, Music = 1, GameSound = 2 };
    using ValueChanged = engine::Event<float>;

    // The instance of the current engine host, made on first use.
    static SoundManager& instance();

    ValueChanged SoundChanged;
    ValueChanged GameSoundChanged;
    ValueChanged MusicChanged;

    // Writing a mute sets it and re-sends the current volume (which stores it again).
    bool SoundMuted() const { return _soundMuted; }
    void SetSoundMuted(bool value);
    bool GameSoundMuted() const { return _gameSoundMuted; }
    void SetGameSoundMuted(bool value);
    bool MusicMuted() const { return _musicMuted; }
    void SetMusicMuted(bool value);

    // Raises SoundChanged (0 when the sound is muted, else value), then
    // GameSoundChanged (0 when the game sound is muted), then stores the value.
    void SetSoundValue(float value);
    // Raises MusicChanged (0 when muted), then stores the value.
    void SetMusicValue(float value);
    // The stored volumes, mutes not applied.
    float GetSoundValue() const { return _soundValue; }
    float GetMusicValue() const { return _musicValue; }
    float GetValueByType(SoundType type) const { return type == SoundType::Music ? _musicValue : _soundValue; }
    void SetValueByType(float value, SoundType type);

    // Subscribes the listener to the event of the kind (any form Event::add takes).
    template <class... L>
    void AddValueChangeByType(SoundType type, L&&... listener) {
        eventOf(type).add(std::forward<L>(listener)...);
    }

private:
    SoundManager();
    ValueChanged& eventOf(SoundType type);

    bool _soundMuted = false;
    bool _gameSoundMuted = false;
    bool _musicMuted = false;
    float _soundValue = -1.0f;
    float _musicValue = -1.0f;
};

}  // namespace Game
