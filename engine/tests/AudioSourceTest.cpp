/*
 * Plays sounds on a simulated audio clock and checks positions, ends, volumes and the list of what
 * is sounding. The fixture adds the audio system to an engine and registers a one-second and a
 * two-second clip; tests then set up sources, start them and advance quarter-second frames.
 * Results are read from the source, for its own clip, and from the system's playing list, which
 * also holds one-shots and sounds without a source. The last test builds a bare engine to show how
 * access behaves when the audio system is absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

// Frames of a quarter second: clip positions stay exact binary fractions.
constexpr float kFrame = 0.25f;

class AudioPlayback : public testkit::EngineTest {
protected:
    AudioPlayback() {
        // The module has to be added before the first audio() call, which throws when the engine
        // has none.
        engine.addModule(std::make_unique<AudioSystem>(engine));
        oneSecond = audio().clips().add("Step", 1.0f);
        twoSeconds = audio().clips().add("Engine", 2.0f);
    }

    AudioSource& source(const char* name = "Speaker") {
        AudioSource& s = object(name).addComponent<AudioSource>();
        // Awake play is switched off so that a sound starts only when a test asks for it.
        s.playOnAwake = false;
        return s;
    }
    void step(int n = 1) { frames(n, kFrame); }

    std::shared_ptr<AudioClip> oneSecond;
    std::shared_ptr<AudioClip> twoSeconds;
};

}  // namespace

TEST_F(AudioPlayback, AClipEndsAfterItsLengthOverThePitch) {
    struct Case {
        float pitch;
        // At pitch 2 the clip lasts 1 / 2 = 0.5 s, or two frames, so it still plays after 1. At
        // pitch 3 it lasts a third of a second and ends within the second frame. At 0.5 it needs
        // eight frames and still plays after 7.
        int framesPlaying;  // frames after which it still plays; it has ended one frame later
    };
    const Case cases[] = {{1.0f, 3}, {2.0f, 1}, {0.5f, 7}, {-1.0f, 3}, {3.0f, 1}};
    for (const Case& c : cases) {
        AudioSource& s = source();
        s.setClip(oneSecond);
        s.setPitch(c.pitch);
        s.play();
        step(c.framesPlaying);
        EXPECT_TRUE(s.isPlaying()) << "pitch " << c.pitch;
        step();
        EXPECT_FALSE(s.isPlaying()) << "pitch " << c.pitch;
        // An ended clip goes back to position 0, even when it was played backwards.
        EXPECT_EQ(s.time(), 0.0f);
        world().destroyNow(s.gameObject());
    }
}

TEST_F(AudioPlayback, PositionsMoveByRealTimeTimesThePitch) {
    AudioSource& forward = source("Forward");
    AudioSource& backward = source("Backward");
    AudioSource& held = source("Held");
    for (AudioSource* s : {&forward, &backward, &held}) s->setClip(twoSeconds);
    backward.setPitch(-1.0f);
    held.setPitch(0.0f);
    forward.play();
    backward.play();
    held.play();
    EXPECT_EQ(forward.time(), 0.0f);
    EXPECT_EQ(backward.time(), 2.0f) << "backwards from the end";
    step();
    EXPECT_EQ(forward.time(), 0.25f);
    EXPECT_EQ(backward.time(), 1.75f);
    // Forty more frames are 10 s, far past the two seconds the moving sources need.
    step(40);
    EXPECT_TRUE(held.isPlaying()) << "pitch 0 never ends";
    EXPECT_EQ(held.time(), 0.0f);
    EXPECT_FALSE(forward.isPlaying());
    EXPECT_FALSE(backward.isPlaying());
}

TEST_F(AudioPlayback, ALoopingClipWrapsAndKeepsPlaying) {
    AudioSource& s = source();
    s.setClip(oneSecond);
    s.loop = true;
    s.play();
    step(5);
    EXPECT_TRUE(s.isPlaying());
    // Five frames are 1.25 s; the wrap takes off one length and keeps the 0.25 left over, rather
    // than restarting at 0.
    EXPECT_EQ(s.time(), 0.25f);
    s.setPitch(-1.0f);
    step(2);
    // From 0.25 two backward frames reach -0.25, which wraps to 0.75.
    EXPECT_EQ(s.time(), 0.75f) << "backwards through the start to the end";
}

TEST_F(AudioPlayback, TimeScaleHasNoEffectOnSound) {
    AudioSource& s = source();
    s.setClip(oneSecond);
    engine.time().setScale(0.0f);
    // One frame passes before play, so the zero scale is already in force when the sounds start.
    step();
    s.play();
    s.playOneShot(twoSeconds, 0.5f);
    step(3);
    EXPECT_EQ(s.time(), 0.75f);
    // The fourth frame ends the one-second clip, while the two-second one-shot is halfway through.
    // isPlaying covers both kinds of sound, so it stays true until the one-shot ends four frames
    // later.
    step();
    EXPECT_TRUE(s.isPlaying()) << "the one-shot still sounds";
    ASSERT_EQ(audio().playing().size(), 1u);
    EXPECT_TRUE(audio().playing()[0].oneShot);
    step(4);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioPlayback, OneShotsLayerOverTheClipAndAreListedWithTheirVolume) {
    AudioSource& s = source("Hero");
    s.transform().setPosition({1.0f, 2.0f, 3.0f});
    s.setClip(twoSeconds);
    s.setVolume(0.8f);
    s.play();
    s.playOneShot(oneSecond, 0.5f);
    s.playOneShot(oneSecond);
    // A null clip adds nothing, which is why three sounds are listed and not four.
    s.playOneShot(nullptr);
    std::vector<PlayingSound> playing = audio().playing();
    ASSERT_EQ(playing.size(), 3u);
    EXPECT_EQ(playing[0].clip, twoSeconds);
    EXPECT_FALSE(playing[0].oneShot);
    EXPECT_FLOAT_EQ(playing[0].volume, 0.8f);
    EXPECT_TRUE(playing[1].oneShot);
    // The shot's own volume is multiplied by the source's: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(playing[1].volume, 0.4f);
    EXPECT_EQ(playing[1].position, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(playing[2].source.get(), &s);

    step(4);
    // The earlier list is a snapshot held by this test, so it has to be fetched again after the
    // frames.
    playing = audio().playing();
    ASSERT_EQ(playing.size(), 1u) << "the one-second shots ended, the clip goes on";
    EXPECT_EQ(playing[0].time, 1.0f);

    s.mute = true;
    // Muting silences the clip but keeps it in the list, so indexing the first entry is still
    // valid here.
    EXPECT_EQ(audio().playing()[0].volume, 0.0f);
    s.playOneShot(oneSecond);
    s.stop();
    EXPECT_FALSE(s.isPlaying()) << "stop ends the one-shots too";
    EXPECT_TRUE(audio().playing().empty());
}

TEST_F(AudioPlayback, OneShotsPastTheReservedRoomAllSoundAndEndInTurn) {
    AudioSource& s = source();
    // Three more than the reserved room, so the list has to grow beyond it while sounds are
    // playing.
    constexpr int kShots = static_cast<int>(AudioSource::OneShotCapacity) + 3;
    s.playOneShot(twoSeconds);
    // Counting starts at 1 because the long shot above is the first of the kShots.
    for (int i = 1; i < kShots; ++i) s.playOneShot(oneSecond, 0.5f);
    std::vector<PlayingSound> playing = audio().playing();
    ASSERT_EQ(playing.size(), static_cast<std::size_t>(kShots)) << "none is cut for want of room";
    EXPECT_EQ(playing[0].clip, twoSeconds) << "in start order";
    EXPECT_EQ(playing.back().clip, oneSecond);
    step(4);
    playing = audio().playing();
    ASSERT_EQ(playing.size(), 1u) << "the one-second shots ended";
    EXPECT_EQ(playing[0].clip, twoSeconds);
    step(4);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioPlayback, AScheduledClipStartsOnTheAudioClock) {
    AudioSource& s = source();
    s.setClip(oneSecond);
    step(2);  // the audio clock reads 0.5
    ASSERT_EQ(audio().dspTime(), 0.5);
    // The start, 0.5 + 0.6 = 1.1, falls inside a frame on purpose, to show that it is not rounded
    // to a frame edge.
    s.playScheduled(audio().dspTime() + 0.6);
    EXPECT_TRUE(s.isPlaying()) << "a scheduled clip counts as playing";
    EXPECT_TRUE(s.isScheduled());
    step(2);
    // The source counts as playing while it waits, but the playing list leaves it out until it
    // sounds.
    EXPECT_TRUE(audio().playing().empty()) << "not audible before its start";
    step();
    EXPECT_FALSE(s.isScheduled());
    ASSERT_EQ(audio().playing().size(), 1u);
    // Only the part of the frame after the start counts: 1.25 - 1.1 = 0.15, not a full 0.25.
    EXPECT_NEAR(s.time(), 0.15f, 1e-6f) << "started at 1.1, the clock reads 1.25";
    // A start time already past plays at once.
    AudioSource& late = source("Late");
    late.setClip(oneSecond);
    late.playScheduled(0.0);
    EXPECT_FALSE(late.isScheduled());
    step();
    EXPECT_EQ(late.time(), 0.25f);
    // A delayed start is a schedule relative to now.
    AudioSource& delayed = source("Delayed");
    delayed.setClip(oneSecond);
    // The delay is exactly one frame, so the first frame only reaches the start and the second
    // moves the position to 0.25.
    delayed.playDelayed(0.25f);
    step();
    EXPECT_EQ(delayed.time(), 0.0f);
    step();
    EXPECT_EQ(delayed.time(), 0.25f);
}

TEST_F(AudioPlayback, PlayRestartsPauseHoldsAndTimeSetsTheStart) {
    AudioSource& s = source();
    s.setClip(twoSeconds);
    s.setTime(1.5f);
    s.play();
    EXPECT_EQ(s.time(), 1.5f) << "a stopped source starts from the time set";
    step();
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    step(3);
    // One frame took 1.5 to 1.75, and the three paused frames added nothing.
    EXPECT_EQ(s.time(), 1.75f);
    s.unPause();
    step();
    // 1.75 + 0.25 lands exactly on the length of 2, which already counts as the end, and the
    // position returns to 0.
    EXPECT_FALSE(s.isPlaying()) << "reaching the length ends it";
    EXPECT_EQ(s.time(), 0.0f);

    s.play();
    step(2);
    s.play();
    EXPECT_EQ(s.time(), 0.0f) << "play on a playing source restarts it";
    s.setTime(99.0f);
    EXPECT_EQ(s.time(), 2.0f) << "clamped to the length";
    // The source is still playing at this point, so the stop below comes from the change of clip.
    s.setClip(oneSecond);
    EXPECT_FALSE(s.isPlaying()) << "another clip stops the old one";
}

TEST_F(AudioPlayback, DisabledSourcesStopAndRefuseToPlay) {
    AudioSource& s = source();
    s.setClip(oneSecond);
    s.play();
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    // A refused play leaves a warning naming the object and does not throw.
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "cannot play a disabled audio source (\"Speaker\")"));

    // Play on awake starts the clip whenever the source becomes enabled.
    AudioSource& ambient = object("Ambient").addComponent<AudioSource>();
    EXPECT_FALSE(ambient.isPlaying()) << "no clip, nothing to play";
    ambient.gameObject().setActive(false);
    // The clip is set while the object is inactive, so it is the activation that starts it.
    ambient.setClip(twoSeconds);
    ambient.loop = true;
    ambient.gameObject().setActive(true);
    EXPECT_TRUE(ambient.isPlaying());
    ambient.gameObject().setActive(false);
    EXPECT_FALSE(ambient.isPlaying());
}

TEST_F(AudioPlayback, ThePausedListenerHoldsEverySourceButThoseIgnoringIt) {
    AudioSource& game = source("Game");
    AudioSource& ui = source("Interface");
    ui.ignoreListenerPause = true;
    for (AudioSource* s : {&game, &ui}) {
        s->setClip(twoSeconds);
        s->play();
    }
    audio().setListenerPaused(true);
    step(2);
    // The paused source stays at 0 while the one that ignores the pause moves two frames, 0.5 s.
    EXPECT_EQ(game.time(), 0.0f);
    EXPECT_EQ(ui.time(), 0.5f);
    audio().setListenerPaused(false);
    step();
    EXPECT_EQ(game.time(), 0.25f) << "no catching up after the pause";
}

TEST_F(AudioPlayback, ClipsPlayedAtAPointAreListedUntilTheyEnd) {
    audio().playClipAtPoint(oneSecond, {5.0f, 0.0f, 5.0f}, 0.7f);
    // A null clip is ignored, so the list below holds one sound.
    audio().playClipAtPoint(nullptr, {0, 0, 0});
    std::vector<PlayingSound> playing = audio().playing();
    ASSERT_EQ(playing.size(), 1u);
    // No source stands behind a sound played at a point, so code that reads the list must check
    // this handle before using it.
    EXPECT_FALSE(playing[0].source.alive());
    EXPECT_EQ(playing[0].position, Vec3(5.0f, 0.0f, 5.0f));
    EXPECT_FLOAT_EQ(playing[0].volume, 0.7f);
    // Three frames reach 0.75 s and the sound is still listed; the fourth completes its one second
    // and removes it.
    step(3);
    EXPECT_EQ(audio().playing().size(), 1u);
    step();
    EXPECT_TRUE(audio().playing().empty());
}

TEST_F(AudioPlayback, VolumeAndPitchAreClampedAndSettingsCopyWithTheSource) {
    AudioSource& s = source();
    s.setVolume(1.5f);
    EXPECT_EQ(s.volume(), 1.0f);
    s.setVolume(-1.0f);
    EXPECT_EQ(s.volume(), 0.0f);
    s.setPitch(9.0f);
    EXPECT_EQ(s.pitch(), 3.0f);
    // NaN fails ordinary range comparisons, so it needs handling of its own: the value is ignored
    // and the earlier pitch of 3 stays.
    s.setPitch(std::nanf(""));
    EXPECT_EQ(s.pitch(), 3.0f);
    s.spatialBlend = 1.0f;
    s.minDistance = 2.0f;
    s.maxDistance = 40.0f;
    s.outputAudioMixerGroup = "Effects";
    s.setClip(oneSecond);
    s.play();
    GameObject& copy = world().instantiate(s.gameObject());
    AudioSource* copied = copy.get<AudioSource>();
    ASSERT_NE(copied, nullptr);
    // Both sources refer to the same clip object; the clip is shared, not duplicated.
    EXPECT_EQ(copied->clip(), oneSecond);
    EXPECT_EQ(copied->maxDistance, 40.0f);
    EXPECT_EQ(copied->outputAudioMixerGroup, "Effects");
    EXPECT_FALSE(copied->isPlaying()) << "the copy does not take over the playback";
}

TEST_F(AudioPlayback, TheListenerInUseIsTheFirstEnabledOne) {
    EXPECT_EQ(audio().listener(), nullptr);
    AudioListener& a = object("CameraA").addComponent<AudioListener>();
    AudioListener& b = object("CameraB").addComponent<AudioListener>();
    EXPECT_EQ(audio().listener(), &a);
    // Disabling the listener in use hands the role to the next enabled one without any further
    // call.
    a.setEnabled(false);
    EXPECT_EQ(audio().listener(), &b);
}

TEST_F(AudioPlayback, ClipsComeFromTheLibraryOrAManifest) {
    EXPECT_EQ(audio().clips().find("Step"), oneSecond);
    EXPECT_EQ(audio().clips().find("Missing"), nullptr);
    const Json manifest = parseJson(R"({"Klaxon": 1.5, "Bad": "long", "Negative": -2, "Silence": 0})");
    // Klaxon and Silence load, as a length of 0 is allowed. The text length and the negative one
    // are skipped with a warning each, which gives the two warnings counted below.
    EXPECT_EQ(audio().clips().loadManifest(manifest, "Audio/clips"), 2);
    ASSERT_NE(audio().clips().find("Klaxon"), nullptr);
    EXPECT_EQ(audio().clips().find("Klaxon")->length(), 1.5f);
    EXPECT_EQ(audio().clips().find("Bad"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "Audio/clips: skipped the clip \"Negative\""));
    // A manifest that is not an object of names and lengths loads nothing and returns 0.
    EXPECT_EQ(audio().clips().loadManifest(Json::array(), "list"), 0);

    auto broken = AudioClip::create("Broken", -1.0f);
    // A bad length still yields a clip, with length 0 and an error in the log, so callers get no
    // null pointer here.
    EXPECT_EQ(broken->length(), 0.0f);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "AudioClip \"Broken\""));
    // One second holds 44100 samples.
    EXPECT_EQ(oneSecond->samples(), 44100);
}

TEST(AudioSystemAccess, AudioNeedsTheModule) {
    EngineOptions bare;
    // Without the default modules, and with none added by hand, the engine has no audio system.
    bare.defaultModules = false;
    Engine engine(std::move(bare));
    // Code that can do without sound asks for the pointer and tests it for null; audio() throws an
    // Error instead.
    EXPECT_EQ(audioOrNull(), nullptr);
    EXPECT_THROW(audio(), Error);
}
