#pragma once
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Game {

class MusicList;
struct RadioStation;

// The car radio of the game scene. While the player sits in a vehicle with a
// radio it plays the stations of `m_Stations` through the music player's
// source, shows the station's logo and name and writes the name to the
// on-screen log; releasing the "Radio" axis switches station. A station
// behaves as if it had kept playing while tuned away: tuned back in, it
// resumes its track where it would be by now, when enough of it is left.
class RadioManager : public engine::Behaviour {
public:
    // The tail of a track never used as a start position, and the least
    // remainder worth resuming.
    static constexpr float ClipOffset = 1.5f;

    // The registered radio of the game scene; nullptr when there is none.
    static RadioManager* Instance();
    // The player sits in a vehicle whose model data has a radio.
    static bool PlayerSitsInVehicleWithRadio();

    engine::Ref<engine::GameObject> RadioPanel;
    engine::Ref<engine::Image> RadioLogoImage;
    engine::Ref<engine::Text> RadioNameText;
    std::shared_ptr<MusicList> m_Stations;
    // While set, the radio cannot be switched on (a timed quest plays).
    bool BlockRadio = false;

    // Switches the radio on at a random station; nothing while blocked.
    void EnableRadio();
    // Switches the radio off; nothing unless it is on. The station is not
    // tuned away, so it keeps the times of its last switch.
    void DisableRadio();
    void NextStation();
    void PrevStation();

    bool IsPlaying() const { return isPlay; }
    int CurrentRadioIndex() const { return currentRadioIndex; }

    void onWake() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    int stationCount() const;
    RadioStation& station(int index);
    void EnableStation(int index);
    void DisableStation(int index);
    void PlayClip(RadioStation& station, float offset);
    void switchStation(int step);

    static engine::Ref<RadioManager> instance;
    int currentRadioIndex = 0;
    engine::Ref<engine::AudioSource> audioSource;
    bool isPlay = false;
    float prevRadioInput = 0.0f;
};

// A random index in [0, count) other than `excluded`; 0 when count < 2.
int RadioRandomIndex(int count, int excluded);

}  // namespace Game
