/*
 * Checks how volume changes travel from the setters through the per-type callbacks into the
 * profile, and how long one manager instance lasts. Muting alters what listeners receive, while
 * the stored value and the profile keep the volume that was set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "world/sound/SoundManager.hpp"

using namespace engine;
using Game::BaseProfile;
using Game::SoundManager;

namespace {

class Sounds : public testkit::EngineTest {};

TEST_F(Sounds, MutesResendTheVolumeAndValuesAreStored) {
    // Must come before the first instance() call, since the manager takes its starting volume from
    // the profile when it is made.
    BaseProfile::SetSoundVolume(0.5f);
    SoundManager& sounds = SoundManager::instance();
    EXPECT_FLOAT_EQ(sounds.GetSoundValue(), 0.5f) << "read from the profile when made";
    EXPECT_FLOAT_EQ(sounds.GetMusicValue(), 1.0f);

    std::vector<float> effect, game, music;
    float seenDuringEvent = -1.0f;
    sounds.AddValueChangeByType(SoundManager::SoundType::Sound, [&](float v) {
        effect.push_back(v);
        seenDuringEvent = sounds.GetSoundValue();
    });
    sounds.AddValueChangeByType(SoundManager::SoundType::GameSound, [&](float v) { game.push_back(v); });
    sounds.AddValueChangeByType(SoundManager::SoundType::Music, [&](float v) { music.push_back(v); });

    sounds.SetGameSoundMuted(true);
    sounds.SetSoundValue(0.8f);
    EXPECT_FLOAT_EQ(seenDuringEvent, 0.5f) << "the event comes before the store";
    sounds.SetMusicMuted(true);
    sounds.SetValueByType(0.3f, SoundManager::SoundType::Music);
    // The game sound mute resends 0.5 here unmuted, then the setter sends 0.8; the GameSound
    // listener gets 0 both times.
    EXPECT_EQ(effect, (std::vector<float>{0.5f, 0.8f}));
    EXPECT_EQ(game, (std::vector<float>{0.0f, 0.0f}));
    // One 0 comes from muting, the other from setting 0.3 while muted.
    EXPECT_EQ(music, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(sounds.GetValueByType(SoundManager::SoundType::Music), 0.3f);
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.8f);
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 0.3f);
}

TEST_F(Sounds, EachHostGetsItsOwnInstance) {
    SoundManager& first = SoundManager::instance();
    // Set to true so that the false read below can only come from another instance.
    first.SetGameSoundMuted(true);
    EXPECT_TRUE(SoundManager::instance().GameSoundMuted());
    {
        // A host made now is the current one until it goes.
        FixedWallClock clock;
        // The options hold a pointer to the clock, so the clock is declared first and outlives the
        // engine.
        EngineOptions options;
        options.wallClock = &clock;
        Engine other(std::move(options));
        EXPECT_FALSE(SoundManager::instance().GameSoundMuted()) << "a fresh instance for the new host";
    }
}

}  // namespace
