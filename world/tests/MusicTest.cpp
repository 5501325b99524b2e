/*
 * Checks the background music player and the car radio, which take turns on one audio source. The
 * player chooses menu tracks after scene loads and plays a looping clip during timed quests,
 * blocking the radio until the quest ends. The radio keeps a track and a time for each station, so
 * that a station seems to play on while nobody listens. The fixture builds both with short made-up
 * clips, and tests recognise what is playing by clip name and source time. Time passes only
 * through frames, 0.02 s each.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleSpecific.hpp"
#include "world/sound/SoundManager.hpp"
#include "world/music/BackgroundMusic.hpp"
#include "world/music/RadioManager.hpp"
#include "world/music/RadioStation.hpp"

using namespace engine;
using namespace Game;

namespace {

std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) { return AudioClip::create(name, seconds); }

// A music player with its source, and a car radio with two stations of two
// tracks each (so "another track" is always the other one) and a station
// without tracks.
class Music : public testkit::EngineTest {
protected:
    Music() {
        GameObject& player = object("Music");
        // The source goes on the object before the player that plays through it.
        source = &player.addComponent<AudioSource>();
        music = &player.addComponent<BackgroundMusic>();
        music->TimeQuestClip = Clip("tension", 60.0f);

        stations = std::make_shared<MusicList>();
        // Gives the list an empty container, which has to exist before stations are added.
        stations->m_Details.items.emplace();
        stations->Add(Station("North", {Clip("n0", 100.0f), Clip("n1", 100.0f)}));
        stations->Add(Station("South", {Clip("s0", 100.0f), Clip("s1", 100.0f)}));
        GameObject& radioObject = object("Radio");
        panel = &object("RadioPanel");
        panel->setActive(false);
        nameText = &object("RadioName").addComponent<Text>();
        radio = &radioObject.addComponent<RadioManager>();
        // The radio shares this list with the fixture, so a test that changes stations changes
        // what the radio plays.
        radio->m_Stations = stations;
        radio->RadioPanel = Ref<GameObject>(panel);
        radio->RadioNameText = Ref<Text>(nameText);
    }

    static RadioStation Station(std::string name, std::vector<std::shared_ptr<AudioClip>> clips) {
        RadioStation s;
        s.Name = std::move(name);
        s.AudioClips = std::move(clips);
        return s;
    }
    // Returns the list's own entry, not a copy, so tests see the track index and time the radio
    // writes there and can replace its clips.
    RadioStation& StationAt(int i) { return stations->Item(i); }
    // Gives an empty string when the source has no clip, so tests can compare names without a null
    // check.
    std::string Playing() const { return source->clip() ? std::string(source->clip()->name()) : std::string(); }
    // Adds 0.5 to round to the nearest frame: 0.5 s gives 25 frames. Plain truncation could lose
    // one when the float division lands just under a whole number.
    void Seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f)); }

    AudioSource* source = nullptr;
    BackgroundMusic* music = nullptr;
    std::shared_ptr<MusicList> stations;
    GameObject* panel = nullptr;
    Text* nameText = nullptr;
    RadioManager* radio = nullptr;
};

TEST_F(Music, OnePlayerKeptAcrossLoadsAtTheMusicVolumeThenItsShareOfIt) {
    EXPECT_EQ(BackgroundMusic::Instance(), music);
    EXPECT_EQ(music->gameObject().scene(), &world().persistentScene());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "the plain music volume at first";
    SoundManager::instance().SetMusicValue(0.6f);
    // With the announced 0.6, the expected 0.3 means a factor of 0.5. The factor was not yet in
    // the first volume, so the two steps are checked apart.
    EXPECT_FLOAT_EQ(source->volume(), 0.3f) << "then MusicVolumeFactor x the announced value";
    SoundManager::instance().SetMusicMuted(true);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);

    GameObject& second = object("Music 2");
    second.addComponent<AudioSource>();
    // Held as a Ref because the object is about to destroy itself; alive() can still be asked
    // then, while a plain pointer would dangle.
    Ref<BackgroundMusic> copy(&second.addComponent<BackgroundMusic>());
    frame();
    EXPECT_EQ(BackgroundMusic::Instance(), music) << "a second player removes itself";
    EXPECT_FALSE(copy.alive());
}

TEST_F(Music, MenuTracksPlayOnlyInTheMenuAfterTheBenchmarkAndNeverTheSameTwice) {
    // Tracks of 0.1 s last about five frames, so the 200 frames further down, 4 s, leave room for
    // far more than ten changes.
    music->Clips = {Clip("m0", 0.1f), Clip("m1", 0.1f), Clip("m2", 0.1f)};
    struct Case {
        const char* scene;
        bool benchmarkDone;
        bool plays;
    } cases[] = {{"Menu", true, true}, {"Menu", false, false}, {"Game", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.benchmarkDone ? " after the benchmark" : " before it"));
        // The flag lives in the stored profile, not in the fixture, so each case writes or clears
        // it and does not rely on what an earlier one left.
        if (c.benchmarkDone) BaseProfile::StoreValue(true, "PerformanceDetected");
        else BaseProfile::ClearValue("PerformanceDetected");
        Scene& next = world().createScene(c.scene, -1, {});
        world().setActiveScene(&next);
        // A scene made by createScene() is not a load, so the event is raised by hand. The scene
        // is made active first, as it would be after a real load.
        engine.scenes().sceneLoaded.raise(next, LoadMode::Single);
        EXPECT_EQ(music->HasPlayClips(), c.plays);
        frames(3);
        EXPECT_EQ(source->isPlaying(), c.plays);
    }
    // In the menu, tracks follow each other, never one twice in a row.
    Scene& menu = world().createScene("Menu", -1, {});
    BaseProfile::StoreValue(true, "PerformanceDetected");
    world().setActiveScene(&menu);
    engine.scenes().sceneLoaded.raise(menu, LoadMode::Single);
    std::vector<std::string> played;
    for (int i = 0; i < 200; ++i) {
        frame();
        if (played.empty() || played.back() != Playing()) played.push_back(Playing());
    }
    ASSERT_GT(played.size(), 10u);
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]);
    // A scene load stops the music.
    Scene& game = world().createScene("Game", -1, {});
    world().setActiveScene(&game);
    engine.scenes().sceneLoaded.raise(game, LoadMode::Single);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Music, FirstTuneInPlaysTheOtherTrackAtTheFixedTimeIntoItOrAtRandomWhenTooLittleIsLeft) {
    // Moves the clock to about 30 s before the first tune-in, so a start at the scene's time can
    // be told from a start at 0.
    Seconds(30.0f);
    radio->EnableRadio();
    ASSERT_TRUE(radio->IsPlaying());
    EXPECT_TRUE(panel->activeSelf());
    const int index = radio->CurrentRadioIndex();
    RadioStation& s = StationAt(index);
    EXPECT_EQ(nameText->text, s.Name);
    EXPECT_EQ(s.CurrentClipIndex, 1) << "a first tune-in takes another track than the first";
    EXPECT_TRUE(s.StationEnabled);
    EXPECT_NEAR(source->time(), time().fixedNow(), 0.05f) << "started the fixed-step time into it";
    EXPECT_TRUE(source->isPlaying());

    // Far into the scene a 100 s track has too little left: a random place.
    radio->DisableRadio();
    // With two stations, 1 - index is the one not yet heard. Its clips are replaced before its
    // first tune-in, so no earlier track or time is involved.
    RadioStation& other = StationAt(1 - index);
    other.AudioClips = {Clip("short0", 10.0f), Clip("short1", 10.0f)};
    // The clock is now at about 50 s, well beyond a 10 s track, so the time into the scene cannot
    // be used as a starting place.
    Seconds(20.0f);
    radio->NextStation();
    ASSERT_EQ(radio->CurrentRadioIndex(), 1 - index);
    EXPECT_EQ(other.CurrentClipIndex, 1);
    EXPECT_GE(source->time(), 0.0f);
    // A random start keeps ClipOffset seconds clear of the end, so the track does not run out
    // straight after tuning in.
    EXPECT_LE(source->time(), 10.0f - RadioManager::ClipOffset);
}

TEST_F(Music, AStationResumesWhereItWouldBeWhenEnoughOfItsTrackIsLeft) {
    struct Case {
        float away;    // seconds tuned to the other station
        bool resumes;  // the same track goes on where it would be by now
    } cases[] = {{20.0f, true}, {95.0f, false}};
    // The track is 100 s long and is left at 10 s. After 20 s away it would be at 30 s and goes on
    // there; after 95 s it would be at 105 s, past its end, so the other track takes over.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.away << " s away");
        radio->EnableRadio();
        // Tune to station 0 and let it play a while.
        if (radio->CurrentRadioIndex() != 0) radio->NextStation();
        ASSERT_EQ(radio->CurrentRadioIndex(), 0);
        source->setTime(10.0f);
        const int track = StationAt(0).CurrentClipIndex;
        radio->NextStation();
        // The radio notes the position in the station it leaves; the resumed time is worked out
        // from this note and the time gone by.
        const float leftAt = StationAt(0).LastClipTime;
        EXPECT_NEAR(leftAt, 10.0f, 1e-4f);
        Seconds(c.away);
        radio->PrevStation();
        ASSERT_EQ(radio->CurrentRadioIndex(), 0);
        if (c.resumes) {
            EXPECT_EQ(StationAt(0).CurrentClipIndex, track);
            EXPECT_NEAR(source->time(), leftAt + c.away, 0.05f);
        } else {
            EXPECT_NE(StationAt(0).CurrentClipIndex, track) << "95 s on, the 90 s left of it are gone: another track";
        }
        // Ends the case with a stopped radio, so the next one starts from the same state.
        radio->DisableRadio();
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(Music, OneTrackStationsAndStationsWithoutTracks) {
    stations->Clear();
    stations->Add(Station("Solo", {Clip("only", 100.0f)}));
    stations->Add(Station("Silent", {}));
    radio->EnableRadio();
    if (radio->CurrentRadioIndex() != 0) radio->NextStation();
    EXPECT_EQ(Playing(), "only");
    EXPECT_TRUE(source->isPlaying());
    // Only two stations are left, so this goes from 0 to 1, and the next call wraps round to 0.
    radio->NextStation();
    EXPECT_EQ(nameText->text, "Silent");
    EXPECT_FALSE(source->isPlaying()) << "a station without tracks stops the source";
    radio->NextStation();
    EXPECT_EQ(Playing(), "only") << "one track always resumes or restarts";
    // With one entry or none there is no other index to give. The answer has to be 0, where a
    // search for a different one would never end.
    EXPECT_EQ(RadioRandomIndex(1, 0), 0);
    EXPECT_EQ(RadioRandomIndex(0, 0), 0);
}

TEST_F(Music, AStationSwitchesOnReleaseOfTheRadioAxisOnce) {
    engine.input().registerAxis("Radio");
    radio->EnableRadio();
    const int start = radio->CurrentRadioIndex();
    // The axis is held for several frames to show that a long press does not step through the
    // stations; the change comes when it returns to 0.
    engine.input().setAxis("Radio", 1.0f);
    frames(5);
    EXPECT_EQ(radio->CurrentRadioIndex(), start) << "held: nothing yet";
    engine.input().setAxis("Radio", 0.0f);
    frames(5);
    // The five frames after the release must bring one change, not one per frame; with two
    // stations a second change would land on start again.
    EXPECT_EQ(radio->CurrentRadioIndex(), (start + 1) % 2) << "released: one station on";
    engine.input().setAxis("Radio", -1.0f);
    frame();
    engine.input().setAxis("Radio", 0.0f);
    frame();
    EXPECT_EQ(radio->CurrentRadioIndex(), start) << "the other way: one station back";
}

TEST_F(Music, ATrackThatEndsGivesWayToTheOtherFromItsStart) {
    stations->Clear();
    stations->Add(Station("Short", {Clip("a", 3.0f), Clip("b", 3.0f)}));
    radio->EnableRadio();
    const std::string first = Playing();
    // 0.1 s is left of the 3 s track. In the 0.5 s that follow it ends and the next one plays for
    // about 0.4 s, which is why the time must be under 0.5.
    source->setTime(2.9f);
    Seconds(0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NE(Playing(), first);
    EXPECT_LT(source->time(), 0.5f) << "the next track starts at its start";
}

TEST_F(Music, ATimedQuestSilencesAndBlocksTheRadioUntilItEnds) {
    GameObject& interactions = object("Interactions");
    PlayerInteractionsManager& manager = interactions.addComponent<PlayerInteractionsManager>();
    GameObject& car = object("Car");
    VehicleSpecific& model = car.addComponent<VehicleSpecific>();
    DrivableVehicle& vehicle = car.addComponent<DrivableVehicle>();
    // The model sits on the same object as the vehicle; the test changes its HasRadio through this
    // link to make cars with and without a radio.
    vehicle.VehicleSpecificPrefab = Ref<VehicleSpecific>(&model);
    manager.LastDrivableVehicle = Ref<DrivableVehicle>(&vehicle);

    // The radio comes back after a quest only for a player in a vehicle that has one; missing
    // either condition leaves it silent.
    struct Case {
        bool inVehicle;
        bool hasRadio;
        bool radioBack;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in a vehicle " << c.inVehicle << ", radio " << c.hasRadio);
        manager.inVehicle = c.inVehicle;
        model.HasRadio = c.hasRadio;
        radio->EnableRadio();
        music->PlayTimeQuestClip();
        EXPECT_FALSE(radio->IsPlaying());
        EXPECT_TRUE(radio->BlockRadio);
        EXPECT_EQ(Playing(), "tension");
        EXPECT_TRUE(source->loop);
        EXPECT_TRUE(source->isPlaying());
        // A request during the quest must change neither the radio state nor the clip, or the
        // quest music would be cut off.
        radio->EnableRadio();
        EXPECT_FALSE(radio->IsPlaying()) << "blocked while the quest runs";
        EXPECT_EQ(Playing(), "tension");

        music->StopTimeQuestClip();
        EXPECT_FALSE(radio->BlockRadio);
        // The source is shared, so looping has to be undone; a radio track left looping would
        // never give way to the next.
        EXPECT_FALSE(source->loop);
        EXPECT_EQ(radio->IsPlaying(), c.radioBack);
        EXPECT_EQ(source->isPlaying(), c.radioBack);
        // In the first case the radio is playing again by now; stopping it gives the next case a
        // silent start.
        radio->DisableRadio();
    }
}

}  // namespace
