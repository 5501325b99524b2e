/*
 * Runs the car radio over the source borrowed from BackgroundMusic. EnableRadio fetches that
 * source and tunes a random station; after that onUpdate turns releases of the axis into station
 * switches, and onPhysicsStep replaces tracks that have ended. Both stand idle while isPlay is
 * false. Switching away from a station records the time and track position, from which
 * EnableStation works out where the track would be now.
 */
#include "world/music/RadioManager.hpp"

#include <algorithm>

#include "camera/input/Controls.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "services/ads/AdsManager.hpp"
#include "ui/log/InGameLogManager.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleSpecific.hpp"
#include "world/music/BackgroundMusic.hpp"
#include "world/music/RadioStation.hpp"

namespace Game {

namespace {
constexpr const char* kRadioAxis = "Radio";
constexpr const char* kStationSwitchPlacement = "gameplay_inout_car";

float fixedNow() { return engine::Engine::current().time().fixedNow(); }
}  // namespace

int RadioRandomIndex(int count, int excluded) {
    // With a single index equal to excluded the loop below would never end.
    if (count < 2) return 0;
    // Starting from excluded forces at least one draw; for count 3 and excluded 1 the result is 0
    // or 2.
    int index = excluded;
    while (index == excluded) index = engine::Random::global().range(0, count);
    return index;
}

engine::Ref<RadioManager> RadioManager::instance;

RadioManager* RadioManager::Instance() { return instance.get(); }

bool RadioManager::PlayerSitsInVehicleWithRadio() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->inVehicle) return false;
    const DrivableVehicle* vehicle = interactions->LastDrivableVehicle.get();
    const VehicleSpecific* model = vehicle ? vehicle->VehicleSpecificPrefab.get() : nullptr;
    return model && model->HasRadio;
}

void RadioManager::onWake() { instance = engine::Ref<RadioManager>(this); }

void RadioManager::onDestroy() {
    if (instance.get() == this) instance = engine::Ref<RadioManager>();
}

int RadioManager::stationCount() const { return m_Stations ? m_Stations->Count() : 0; }

// Callers check stationCount first: the list is dereferenced here without a test.
RadioStation& RadioManager::station(int index) { return m_Stations->Item(index); }

void RadioManager::EnableRadio() {
    if (BlockRadio) return;
    if (engine::GameObject* panel = RadioPanel.get()) panel->setActive(true);
    isPlay = true;
    BackgroundMusic* music = BackgroundMusic::Instance();
    audioSource = engine::Ref<engine::AudioSource>(music ? music->GetAudioSource() : nullptr);
    if (stationCount() == 0) return;
    currentRadioIndex = engine::Random::global().range(0, stationCount());
    EnableStation(currentRadioIndex);
}

void RadioManager::DisableRadio() {
    // Without this check, switching off a radio that is not on would stop a quest loop on the
    // shared source.
    if (!isPlay) return;
    if (engine::GameObject* panel = RadioPanel.get()) panel->setActive(false);
    isPlay = false;
    if (engine::AudioSource* source = audioSource.get(); source && source->isPlaying()) source->stop();
}

void RadioManager::EnableStation(int index) {
    RadioStation& s = station(index);
    if (engine::Image* logo = RadioLogoImage.get()) logo->sprite = s.LogoSprite;
    if (engine::Text* name = RadioNameText.get()) name->setText(s.Name);
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::RadioName, s.Name);

    engine::AudioSource* source = audioSource.get();
    // The panel and log are updated by now, so a station without tracks still shows its name, in
    // silence.
    if (s.AudioClips.empty()) {
        if (source) source->stop();
        return;
    }
    // A station's track index is editor data: one past its tracks reads as the first.
    if (s.CurrentClipIndex < 0 || s.CurrentClipIndex >= static_cast<int>(s.AudioClips.size())) s.CurrentClipIndex = 0;
    const float elapsed = fixedNow() - s.LastTime;
    const float remaining = s.AudioClips[static_cast<std::size_t>(s.CurrentClipIndex)]->length() - s.LastClipTime;
    float offset = 0.0f;
    // Left at 50 s of a 200 s track, remaining is 150: after 30 s the track resumes at 80, but
    // after 149 s, 149 + 1.5 is not below 150 and another track starts at a random place.
    if (elapsed + ClipOffset < remaining) {
        offset = elapsed + s.LastClipTime;
        if (s.StationEnabled) {
            PlayClip(s, offset);
            return;
        }
    }
    // A station tuned for the first time also comes here, and if its offset was set above, the new
    // track starts there.
    s.CurrentClipIndex = RadioRandomIndex(static_cast<int>(s.AudioClips.size()), s.CurrentClipIndex);
    PlayClip(s, offset);
    s.StationEnabled = true;
}

void RadioManager::DisableStation(int index) {
    RadioStation& s = station(index);
    s.LastTime = fixedNow();
    if (engine::AudioSource* source = audioSource.get()) s.LastClipTime = source->time();
}

// Plays the station's current track from `offset`: 0 means a random place,
// a negative offset the start; no start lies within ClipOffset of the end.
void RadioManager::PlayClip(RadioStation& s, float offset) {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    const std::shared_ptr<engine::AudioClip>& clip = s.AudioClips[static_cast<std::size_t>(s.CurrentClipIndex)];
    // Only an offset carried to a different, shorter track can exceed this: 80 s on a 60 s track
    // becomes 58.5. The floor of 0 covers tracks shorter than ClipOffset.
    const float last = std::max(0.0f, clip->length() - ClipOffset);
    float start = 0.0f;
    if (offset == 0.0f) start = engine::Random::global().range(0.0f, last);
    else if (offset > 0.0f) start = std::min(offset, last);
    source->setClip(clip);
    source->setTime(start);
    if (!source->isPlaying()) source->play();
}

void RadioManager::switchStation(int step) {
    const int count = stationCount();
    if (count == 0) return;
    // Must run before the index moves and a new clip is set, while the source still holds the old
    // station's position.
    DisableStation(currentRadioIndex);
    // Adding count keeps the left side non-negative: from 0 of 4 stations, step -1 gives (0 - 1 +
    // 4) % 4 = 3.
    currentRadioIndex = (currentRadioIndex + step + count) % count;
    EnableStation(currentRadioIndex);
}

void RadioManager::NextStation() { switchStation(1); }

void RadioManager::PrevStation() { switchStation(-1); }

// The switch happens when the axis is let go, after an interstitial advert.
void RadioManager::onUpdate() {
    if (!isPlay) return;
    const float input = Controls::GetAxis(kRadioAxis);
    // Readings of 0.4, 1 and 0 switch once, at the 0, because only the fall from a non-zero
    // reading counts.
    if (input == 0.0f && prevRadioInput > 0.0f) {
        AdsManager::ShowInterstitial(kStationSwitchPlacement, [self = engine::Ref<RadioManager>(this)] {
            if (RadioManager* radio = self.get()) radio->NextStation();
        });
    } else if (input == 0.0f && prevRadioInput < 0.0f) {
        AdsManager::ShowInterstitial(kStationSwitchPlacement, [self = engine::Ref<RadioManager>(this)] {
            if (RadioManager* radio = self.get()) radio->PrevStation();
        });
    }
    prevRadioInput = input;
}

// A track that ended gives way to another one, from its start.
void RadioManager::onPhysicsStep() {
    if (!isPlay || stationCount() == 0) return;
    engine::AudioSource* source = audioSource.get();
    RadioStation& s = station(currentRadioIndex);
    if (!source || source->isPlaying() || s.AudioClips.empty()) return;
    // The new index is stored in the station, so that the position DisableStation later saves
    // belongs to the right track.
    s.CurrentClipIndex = RadioRandomIndex(static_cast<int>(s.AudioClips.size()), s.CurrentClipIndex);
    source->setClip(s.AudioClips[static_cast<std::size_t>(s.CurrentClipIndex)]);
    source->setTime(0.0f);
    source->play();
}

}  // namespace Game
