/*
 * Follows the time scale and the announced game sound volume through two pauses and two resumes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/EngineFixture.hpp"
#include "engine/time/Time.hpp"
#include "foundation/app/GameplayUtils.hpp"
#include "world/sound/SoundManager.hpp"

using namespace engine;
using Game::GameplayUtils;
using Game::SoundManager;

namespace {

class Pausing : public testkit::EngineTest {};

TEST_F(Pausing, PauseStopsTimeAndMutesGameSoundsAndResumeRestoresThem) {
    std::vector<float> gameSound;
    SoundManager::instance().AddValueChangeByType(SoundManager::SoundType::GameSound,
                                                  [&gameSound](float v) { gameSound.push_back(v); });
    // A scale other than 1 shows that resuming brings back the earlier value and does not simply
    // set normal speed.
    time().setScale(0.5f);
    frame();
    EXPECT_FALSE(GameplayUtils::OnPause());
    GameplayUtils::PauseGame();
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_TRUE(SoundManager::instance().GameSoundMuted());
    GameplayUtils::PauseGame();  // pausing again keeps the scale from before the first pause
    EXPECT_FLOAT_EQ(GameplayUtils::CurrentTimeScale(), 0.5f);
    GameplayUtils::ResumeGame();
    EXPECT_FLOAT_EQ(time().scale(), 0.5f);
    EXPECT_FALSE(SoundManager::instance().GameSoundMuted());
    // Each pause call announces 0, the second one included, and the first resume announces 1.
    EXPECT_EQ(gameSound, (std::vector<float>{0.0f, 0.0f, 1.0f})) << "muted twice, then the stored volume";
    // A resume without a pause before it must leave the running scale alone.
    GameplayUtils::ResumeGame();
    EXPECT_FLOAT_EQ(time().scale(), 0.5f);
}

}  // namespace
