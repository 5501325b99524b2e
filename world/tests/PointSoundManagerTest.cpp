/*
 * Checks short sounds played at points in the world. A sound is looked up by kind or by name, or
 * its clip is handed in directly; a source is then taken from the pool of the fitting template,
 * placed, given clip and volume, and sent back once the clip is over. The volume is the sound's
 * own one times the manager's current volume, which follows the stored game sound volume and later
 * announcements. The pool manager must exist before the first sound, and the manager needs its
 * templates and entries before it wakes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "world/sound/SoundManager.hpp"

using namespace engine;
using Game::PointSoundManager;
using Game::TypeOfSound;

namespace {

class PointSounds : public testkit::EngineTest {
protected:
    void SetUp() override {
        object("PoolManager").addComponent<Game::GlobalComponent::PoolManager>();
        plain = &sourceTemplate("PointSound");
        threeD = &sourceTemplate("PointSound3D");
        special = &sourceTemplate("Siren");
    }
    GameObject& sourceTemplate(const char* name) {
        GameObject& o = object(name);
        o.setActive(false);
        o.addComponent<AudioSource>();
        return o;
    }
    // A manager of volume factor `volume` with two explosion clips, a named
    // horn through its own template and a clipless entry.
    PointSoundManager& manager(float volume = 1.0f) {
        GameObject& o = object("Sounds");
        // Kept off until all fields are set, because waking already reads Volume: the last test
        // finds the current volume computed without a frame.
        o.setActive(false);
        PointSoundManager& m = o.addComponent<PointSoundManager>();
        m.pointSound = Ref<GameObject>(plain);
        m.SamplePointSound3D = Ref<GameObject>(threeD);
        m.Volume = volume;
        m.AudioClips = {
            {"BoomA", {}, boomA, 1.0f, TypeOfSound::Explosion},
            {"BoomB", {}, boomB, 0.5f, TypeOfSound::Explosion},
            {"Horn", Ref<GameObject>(special), horn, 0.8f, TypeOfSound::Klaxon},
            {"Silent", {}, nullptr, 1.0f, TypeOfSound::Fail},
        };
        o.setActive(true);
        return m;
    }
    // The sources playing now.
    std::vector<AudioSource*> playing() {
        std::vector<AudioSource*> out;
        for (AudioSource* a : world().findAll<AudioSource>())
            if (a->gameObject().activeInHierarchy() && a->isPlaying()) out.push_back(a);
        return out;
    }

    GameObject* plain = nullptr;
    GameObject* threeD = nullptr;
    GameObject* special = nullptr;
    std::shared_ptr<AudioClip> boomA = AudioClip::create("BoomA", 1.0f);
    std::shared_ptr<AudioClip> boomB = AudioClip::create("BoomB", 1.0f);
    std::shared_ptr<AudioClip> horn = AudioClip::create("Horn", 0.5f);
};

TEST_F(PointSounds, TheInstanceIsTheFirstManagerAndAMissingOneIsLogged) {
    // Reading without a manager gives null and an error message; no manager is made on demand, so
    // callers have to handle null.
    EXPECT_EQ(PointSoundManager::Instance(), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "PointSoundManager is no initialized"));
    PointSoundManager& first = manager();
    GameObject& o = object("Second");
    // The later manager wakes on an active object and still does not displace the first.
    PointSoundManager& second = o.addComponent<PointSoundManager>();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(PointSoundManager::Instance(), &first);
    world().destroyNow(first.gameObject());
    // The same message was logged at the start of the test, so it is cleared to prove that the
    // next read logs it again. The second manager does not move up when the first is gone.
    log.clear();
    EXPECT_EQ(PointSoundManager::Instance(), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "PointSoundManager is no initialized"));
}

TEST_F(PointSounds, AKindPlaysOneOfItsClipsAtRandomAtItsVolumeAndTheSourceGoesBackAfterTheClip) {
    // With this factor BoomA plays at 0.8 * 1.0 = 0.8 and BoomB at 0.8 * 0.5 = 0.4.
    PointSoundManager& m = manager(0.8f);
    int a = 0, b = 0;
    for (int i = 0; i < 100; ++i) {
        m.PlaySoundAtPoint(Vec3{1, 2, 3}, TypeOfSound::Explosion);
        std::vector<AudioSource*> now = playing();
        ASSERT_EQ(now.size(), 1u);
        AudioSource& s = *now[0];
        EXPECT_EQ(s.transform().position(), Vec3(1, 2, 3));
        if (s.clip() == boomA) {
            ++a;
            EXPECT_FLOAT_EQ(s.volume(), 0.8f);
        } else {
            ++b;
            EXPECT_EQ(s.clip(), boomB);
            EXPECT_FLOAT_EQ(s.volume(), 0.4f) << "a configured volume of 0.5 halves it";
        }
        // 51 frames of 0.02 s are 1.02 s, just longer than either clip. The source must be gone by
        // then, as the next round expects exactly one playing.
        frames(51);  // the clip's second is over: the source is back in its pool
        ASSERT_TRUE(playing().empty());
    }
    // With two equally likely clips about 50 of 100 go to each; a bound of 30 leaves wide room for
    // chance.
    EXPECT_GT(a, 30);
    EXPECT_GT(b, 30);
}

TEST_F(PointSounds, ThePoolsOfItsTemplatesAreMadeWhenTheSceneStarts) {
    manager();
    Game::GlobalComponent::PoolManager& pools = Game::GlobalComponent::PoolManager::Instance();
    EXPECT_EQ(pools.GetConfig("PointSound"), nullptr) << "not before the start";
    // The pools appear with the first frame, not when the manager wakes.
    frame();
    for (const char* name : {"PointSound", "PointSound3D", "Siren"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(pools.GetConfig(name), nullptr);
        // Two spare copies for each of the three templates give the total of 6. The siren's
        // template is known only from its entry in AudioClips.
        EXPECT_EQ(pools.VacantCount(name), 2);
    }
    EXPECT_EQ(pools.TotalItemsCount, 6);
}

TEST_F(PointSounds, UnknownKindsAndNamesAndMissingClipsPlayNothing) {
    PointSoundManager& m = manager();
    // No entry of this kind is configured.
    m.PlaySoundAtPoint(Vec3{}, TypeOfSound::CarHit);
    EXPECT_TRUE(log.has(LogLevel::Error, "Wrong type"));
    m.PlaySoundAtPoint(Vec3{}, "Nothing");
    m.PlaySoundAtPoint(Vec3{}, "Silent");
    // An entry without a clip gets the same message as an unknown name when it is asked for by
    // name.
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"Wrong type", "Wrong sound name", "Wrong sound name"}));
    // The last two calls come after the log was compared, so only their silence is checked.
    m.PlaySound(nullptr, Vec3{}, 1.0f, nullptr);
    m.PlaySoundAtPoint(Vec3{}, TypeOfSound::Fail);  // configured, but without a clip
    EXPECT_TRUE(playing().empty());
}

TEST_F(PointSounds, NamedCustomAnd3DSoundsUseTheirTemplates) {
    // The factor of 0.5 scales all four sounds: the horn gets 0.5 * 0.8 = 0.4, the next two 0.5,
    // and the last 0.5 * 0.5 = 0.25 through its own argument.
    PointSoundManager& m = manager(0.5f);
    m.PlaySoundAtPoint(Vec3{0, 0, 1}, "Horn");
    m.PlayCustomClipAtPoint(Vec3{0, 0, 2}, boomA);
    m.Play3DSoundOnPoint(Vec3{0, 0, 3}, boomB);
    m.PlaySoundAtPoint(Vec3{0, 0, 4}, boomB, 0.5f);
    struct Expect {
        float z;
        const char* templ;
        float volume;
    };
    const Expect expected[] = {
        {1, "Siren(Clone)", 0.4f},
        {2, "PointSound(Clone)", 0.5f},
        {3, "PointSound3D(Clone)", 0.5f},
        {4, "PointSound(Clone)", 0.25f},
    };
    std::vector<AudioSource*> now = playing();
    ASSERT_EQ(now.size(), 4u);
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.z);
        AudioSource* found = nullptr;
        // Each sound has its own z, which identifies it whatever order the sources are found in.
        // Small whole numbers are exact as floats, so plain equality works.
        for (AudioSource* s : now)
            if (s->transform().position().z == e.z) found = s;
        // Has to stop the test here, since the next lines dereference the source.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->gameObject().name(), e.templ);
        EXPECT_FLOAT_EQ(found->volume(), e.volume);
    }
}

TEST_F(PointSounds, TheVolumeFollowsTheGameSoundVolume) {
    // Stored before the manager wakes, so its first volume is already 0.5 * 0.8 = 0.4.
    Game::BaseProfile::SetSoundVolume(0.5f);
    PointSoundManager& m = manager(0.8f);
    EXPECT_FLOAT_EQ(m.currentVolume, 0.4f);
    Game::SoundManager& sound = Game::SoundManager::instance();
    // Muting is announced as volume 0 and reaches the manager at once, without a frame.
    sound.SetGameSoundMuted(true);
    EXPECT_FLOAT_EQ(m.currentVolume, 0.0f);
    sound.SetGameSoundMuted(false);
    // The stored volume times the factor times the announced volume.
    EXPECT_FLOAT_EQ(m.currentVolume, 0.5f * 0.8f * 0.5f);
}

}  // namespace
