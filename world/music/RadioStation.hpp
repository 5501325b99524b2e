#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/common/BaseListScriptable.hpp"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace Game {

// One station of the car radio. Besides its editor data (name, logo, tracks)
// it keeps where it would be had it kept playing while tuned away: the track,
// the fixed-step time it was left at and the track's position then.
struct RadioStation {
    std::string Name;
    std::shared_ptr<engine::Sprite> LogoSprite;
    std::vector<std::shared_ptr<engine::AudioClip>> AudioClips;
    int CurrentClipIndex = 0;
    // Tuned in at least once this scene.
    bool StationEnabled = false;
    float LastTime = 0.0f;
    float LastClipTime = 0.0f;
};

// The list asset of the radio's stations (editor data: built in code, not
// read from a settings file, since it holds clips and pictures).
class MusicList : public BaseListScriptable<RadioStation> {};

}  // namespace Game
