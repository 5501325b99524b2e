/*
 * Checks how sound volumes travel from the profile and the sound manager to the audio sources. A
 * controller works out its source's volume when it wakes and again when the manager announces a
 * change: its own effect volume times the effects or in-game volume, and for a music player times
 * the music volume as well. A second controller does the same for a list of sources, but only
 * while it is enabled. The last test plays a clip through the pooled point sounds when an
 * animation state begins.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorStateInfo.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "world/sound/BaseDinamicSoundController.hpp"
#include "world/sound/BaseSoundController.hpp"
#include "world/sound/PlaySoundOnAnimation.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "world/sound/SoundManager.hpp"

using namespace engine;
using Game::BaseDinamicSoundController;
using Game::BaseSoundController;
using Game::SoundManager;

namespace {

// Stored volumes: effects 0.5, music 0.4.
class SoundControllers : public testkit::EngineTest {
protected:
    // The volumes are stored before a test creates a controller, because controllers read them on
    // waking.
    void SetUp() override {
        Game::BaseProfile::SetSoundVolume(0.5f);
        Game::BaseProfile::SetMusicVolume(0.4f);
    }
    SoundManager& sounds() { return SoundManager::instance(); }

    // An object with an audio source and a controller, woken with the given flags.
    BaseSoundController& controlled(bool inGame, bool music, float effect = 0.8f) {
        GameObject& o = object("Speaker");
        // The flags must be set before the controller wakes, since waking picks the kind of volume
        // it follows.
        o.setActive(false);
        o.addComponent<AudioSource>();
        BaseSoundController& c = o.addComponent<BaseSoundController>();
        c.VolumeEffect = effect;
        c.IsInGameSound = inGame;
        c.IsMusicPlayer = music;
        o.setActive(true);
        return c;
    }
    static float volumeOf(const engine::Behaviour& c) { return c.gameObject().get<AudioSource>()->volume(); }
};

TEST_F(SoundControllers, AControllerSetsItsSourceWhenItWakesAndFollowsItsKindOfVolume) {
    BaseSoundController& effect = controlled(false, false);
    BaseSoundController& inGame = controlled(true, false);
    BaseSoundController& music = controlled(false, true);
    EXPECT_FLOAT_EQ(volumeOf(effect), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(inGame), 0.8f * 0.5f);
    // The three factors multiply to 0.16.
    EXPECT_FLOAT_EQ(volumeOf(music), 0.8f * 0.5f * 0.4f) << "a music player also takes the music volume";

    // The pause mutes the running game's sounds only.
    sounds().SetGameSoundMuted(true);
    EXPECT_FLOAT_EQ(volumeOf(effect), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(inGame), 0.0f);
    sounds().SetGameSoundMuted(false);
    EXPECT_FLOAT_EQ(volumeOf(inGame), 0.8f * 0.5f);

    sounds().SetSoundValue(1.0f);
    EXPECT_FLOAT_EQ(volumeOf(effect), 0.8f);
    EXPECT_FLOAT_EQ(volumeOf(music), 0.8f * 0.4f);
    // Changing the music volume alone does not reach the music player's source, which keeps 0.32
    // until the next effects change.
    sounds().SetMusicValue(1.0f);
    EXPECT_FLOAT_EQ(volumeOf(music), 0.8f * 0.4f) << "the music volume is read on the next effects change";
    sounds().SetSoundMuted(true);
    EXPECT_FLOAT_EQ(volumeOf(effect), 0.0f);
    EXPECT_FLOAT_EQ(volumeOf(music), 0.0f);
}

TEST_F(SoundControllers, AControllerWithoutASourceOrWhoseSourceWentDoesNothing) {
    GameObject& bare = object("Bare");
    bare.addComponent<BaseSoundController>();
    BaseSoundController& c = controlled(false, false);
    // Only the source is destroyed; the controller stays on its object and still hears the change
    // below.
    world().destroyNow(*c.gameObject().get<AudioSource>());
    sounds().SetSoundValue(0.3f);  // neither the bare controller nor the one that lost its source fails
    EXPECT_EQ(c.gameObject().get<AudioSource>(), nullptr);
}

TEST_F(SoundControllers, TheListControllerFollowsWhileEnabledAndChoosesItsKindOnEachEnable) {
    GameObject& a = object("EngineA");
    GameObject& b = object("EngineB");
    AudioSource& sa = a.addComponent<AudioSource>();
    AudioSource& sb = b.addComponent<AudioSource>();
    GameObject& o = object("Car");
    o.setActive(false);
    BaseDinamicSoundController& c = o.addComponent<BaseDinamicSoundController>();
    c.VolumeEffect = 0.5f;
    // The sources belong to other objects than the controller, and the empty third entry has to be
    // skipped without stopping the rest.
    c.sources = {Ref<AudioSource>(&sa), Ref<AudioSource>(&sb), Ref<AudioSource>()};
    o.setActive(true);
    EXPECT_FLOAT_EQ(sa.volume(), 0.25f);
    EXPECT_FLOAT_EQ(sb.volume(), 0.25f);

    sounds().SetSoundValue(1.0f);
    EXPECT_FLOAT_EQ(sa.volume(), 0.5f);
    // This mute stays on until near the end of the test; the steps after the next enable depend on
    // it.
    sounds().SetGameSoundMuted(true);
    EXPECT_FLOAT_EQ(sa.volume(), 0.5f) << "follows the effects volume";

    c.setEnabled(false);
    sounds().SetSoundValue(0.6f);
    EXPECT_FLOAT_EQ(sa.volume(), 0.5f) << "no longer follows while disabled";

    // Marked as an in-game sound, it follows the game-sound volume from its next enable on.
    c.IsInGameSound = true;
    c.setEnabled(true);
    // The volume is 0.5 times the stored 0.6, although game sound is still muted.
    EXPECT_FLOAT_EQ(sa.volume(), 0.3f) << "the stored volume, mutes not applied, on enable";
    // The value itself does not change, but setting it announces the volumes again, and this time
    // the mute is applied.
    sounds().SetSoundValue(0.6f);
    EXPECT_FLOAT_EQ(sa.volume(), 0.0f) << "game sound is muted";
    sounds().SetGameSoundMuted(false);
    EXPECT_FLOAT_EQ(sb.volume(), 0.3f);
    // The controller now follows only the in-game volume, so the effects mute leaves its sources
    // at 0.3.
    sounds().SetSoundMuted(true);
    EXPECT_FLOAT_EQ(sb.volume(), 0.3f) << "the effects mute is no longer heard";
}

TEST_F(SoundControllers, AnAnimationStatePlaysItsClipThroughThePointSounds) {
    object("PoolManager").addComponent<Game::GlobalComponent::PoolManager>();
    GameObject& templ = object("PointSound");
    // The template is inactive, and the search below counts only active sources, so it finds the
    // copies that are played and not the template.
    templ.setActive(false);
    templ.addComponent<AudioSource>();
    GameObject& m = object("Sounds");
    m.setActive(false);
    Game::PointSoundManager& manager = m.addComponent<Game::PointSoundManager>();
    manager.pointSound = Ref<GameObject>(&templ);
    // Multiplied by the stored effects volume of 0.5, this gives the 0.25 expected of the played
    // source.
    manager.Volume = 0.5f;
    m.setActive(true);

    GameObject& mech = object("Mech");
    mech.transform().setPosition({3, 0, 7});
    Animator& animator = mech.addComponent<Animator>();
    Game::PlaySoundOnAnimation step;
    step.sound = AudioClip::create("Step", 0.4f);
    // Called directly, so no running state machine is needed; the animator only tells where the
    // sound is to be heard.
    step.onStateEnter(animator, AnimatorStateInfo{}, 0);

    AudioSource* played = nullptr;
    for (AudioSource* s : world().findAll<AudioSource>())
        if (s->gameObject().activeInHierarchy() && s->isPlaying()) played = s;
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->clip(), step.sound);
    EXPECT_FLOAT_EQ(played->volume(), 0.5f * 0.5f) << "the point sounds' current volume";
    EXPECT_EQ(played->transform().position(), Vec3(3, 0, 7));

    Game::PlaySoundOnAnimation silent;
    silent.onStateEnter(animator, AnimatorStateInfo{}, 0);  // no clip: nothing more plays
    int count = 0;
    for (AudioSource* s : world().findAll<AudioSource>())
        if (s->gameObject().activeInHierarchy() && s->isPlaying()) ++count;
    // The step is still playing, as no frame has run since, so a count of 1 means the state
    // without a clip added nothing.
    EXPECT_EQ(count, 1);
}

}  // namespace
