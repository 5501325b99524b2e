// An NPC's calm side: it walks to its move point and stops at the stopping
// distance, turns toward the point, turns Smart when hit, goes back to its
// pool once it stands outside the active sectors, and talks with a
// cooldown, always by the first phrase of a kind.
#include <gtest/gtest.h>

#include <memory>

#include "city/EntityManager.hpp"
#include "city/npc/BaseNPC.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "city/npc/SimpleHumanoidController.hpp"
#include "city/npc/TalkingObject.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/sectors/SectorManager.hpp"

using namespace engine;
using Type = Game::BaseNPC::NPCControllerType;

namespace {

// Sets up a pool and an inactive NPC template with a Simple and a Smart controller, so that each
// test takes its own NPC from the pool and starts with the calm one.
class CalmNpc : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pools = &object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
        GameObject& s = object("SimpleTemplate");
        s.setActive(false);
        simple = &s.addComponent<Game::SimpleHumanoidController>();
        GameObject& m = object("SmartTemplate");
        m.setActive(false);
        smart = &m.addComponent<Game::BaseControllerNPC>();
        // A pooled NPC template.
        npcTemplate = &object("Walker");
        npcTemplate->setActive(false);
        Game::BaseNPC& root = npcTemplate->addComponent<Game::BaseNPC>();
        // Maps each controller type to its template; ChangeController in the tests switches
        // between these two.
        root.Controllers = {{Type::Simple, Ref<Game::BaseControllerNPC>(simple)},
                            {Type::Smart, Ref<Game::BaseControllerNPC>(smart)}};
        npcTemplate->addComponent<Game::HumanoidStatusNPC>().Faction = Game::Faction::Civilian;
        frame();
    }

    Game::BaseNPC& take(Vec3 at) {
        return *pools->GetFromPool(*npcTemplate, at, Quat::identity()).get<Game::BaseNPC>();
    }
    // Valid only while the Simple controller is in charge: with another one the cast gives
    // nullptr, which is dereferenced here.
    static Game::SimpleHumanoidController& walker(Game::BaseNPC& npc) {
        return *dynamic_cast<Game::SimpleHumanoidController*>(npc.CurrentController());
    }

    Game::GlobalComponent::PoolManager* pools = nullptr;
    Game::SimpleHumanoidController* simple = nullptr;
    Game::BaseControllerNPC* smart = nullptr;
    GameObject* npcTemplate = nullptr;
};

// Brackets the stopping distance from both sides: a point 1 m away leaves the NPC standing, one at
// 1.01 m sets it moving.
TEST_F(CalmNpc, ItStopsAtTheStoppingDistanceAndTurnsTowardItsPoint) {
    Game::BaseNPC& npc = take({0, 0, 0});
    Game::SimpleHumanoidController& c = walker(npc);
    EXPECT_FALSE(c.IsMoving()) << "the move point starts where it stands";
    c.SetMovePoint({0, 0, 1});
    frame();
    EXPECT_FALSE(c.IsMoving()) << "exactly the stopping distance away";
    c.SetMovePoint({0, 0, 1.01f});
    frame();
    EXPECT_TRUE(c.IsMoving());

    // A point behind it: it turns round, about the vertical only, within a few seconds.
    c.SetMovePoint({0, 5, -10});
    frame();
    // The dot product of two unit vectors is 1 when they agree, so anything below 1 after a single
    // frame shows that the turn has begun.
    const float firstTurn = dot(npc.transform().forward(), Vec3::forward());
    EXPECT_LT(firstTurn, 1.0f);
    frames(150);
    // A dot product above 0.999 means within about 2.6 degrees of straight back.
    EXPECT_GT(dot(npc.transform().forward(), Vec3::back()), 0.999f);
    // The point lies 5 m up, so a turn aimed directly at it would tilt the forward vector.
    EXPECT_NEAR(npc.transform().forward().y, 0.0f, 1e-5f);
}

TEST_F(CalmNpc, AHitTurnsACalmNpcSmart) {
    Game::BaseNPC& npc = take({0, 0, 0});
    Game::HitEntity& hitter = object("Hitter").addComponent<Game::HitEntity>();
    // The reference is kept from before the hit, because walker() no longer works once the NPC is
    // Smart.
    Game::SimpleHumanoidController& calm = walker(npc);
    npc.Status()->OnHit(Game::DamageType::MeleeHit, &hitter, 5.0f, Vec3::zero(), Vec3::forward(), 0.0f);
    EXPECT_EQ(npc.CurrentControllerType(), Type::Smart);
    EXPECT_FALSE(calm.IsInited());
    // Calm again, and the controller taken anew hears the next hit.
    npc.ChangeController(Type::Simple);
    // For 110 frames to pass two seconds, a frame has to last more than about 0.018 s.
    frames(110);  // past the alarm's two seconds
    npc.Status()->OnHit(Game::DamageType::MeleeHit, &hitter, 5.0f, Vec3::zero(), Vec3::forward(), 0.0f);
    EXPECT_EQ(npc.CurrentControllerType(), Type::Smart);
    EXPECT_FALSE(calm.IsInited()) << "let go again";
}

// Places one NPC near the viewer and one far from it, then times how long the far one stays
// active.
TEST_F(CalmNpc, AnNpcOutsideTheActiveSectorsGoesBackToItsPoolAfterOneToTwoSeconds) {
    GameObject& viewer = object("Viewer");
    viewer.transform().setPosition({50, 0, 50});
    GameObject& grid = object("Grid");
    // The grid stays inactive until its position and centre are set, so the manager is activated
    // with both in place.
    grid.setActive(false);
    Game::GlobalComponent::SectorManager& sectors = grid.addComponent<Game::GlobalComponent::SectorManager>();
    grid.transform().setPosition({500, 0, 500});
    sectors.dynamicWorldCenter = Ref<Transform>(&viewer.transform());
    grid.setActive(true);
    frame();

    Game::BaseNPC& inside = take({60, 0, 60});
    Game::BaseNPC& outside = take({900, 0, 900});
    const float takenAt = engine.time().now();
    float goneAt = -1.0f;
    // Ends at the first frame that finds the NPC inactive; if 200 frames pass without that, goneAt
    // stays -1 and the assertion below fails.
    for (int f = 0; f < 200 && goneAt < 0.0f; ++f) {
        frame();
        if (!outside.gameObject().activeSelf()) goneAt = engine.time().now();
    }
    ASSERT_GT(goneAt, 0.0f);
    EXPECT_GE(goneAt - takenAt, 1.0f);
    // The state is sampled once per frame, so the bound leaves 0.05 s beyond the two seconds.
    EXPECT_LE(goneAt - takenAt, 2.05f);
    EXPECT_EQ(outside.CurrentController(), nullptr) << "its controller went back with it";
    // By now the near NPC has been out for 150 frames longer than the far one lasted, so its
    // survival is not a matter of timing.
    frames(150);
    EXPECT_TRUE(inside.gameObject().activeSelf());
}

TEST_F(CalmNpc, ItTalksByTheFirstPhraseOfAKindWithACooldownAfterEveryTry) {
    GameObject& o = object("Talker");
    AudioSource& source = o.addComponent<AudioSource>();
    Game::TalkingObject& voice = o.addComponent<Game::TalkingObject>();
    using Type = Game::TalkingObject::PhraseType;
    // The clip lengths tell the phrases apart: "Hello" gives a cooldown of 2 x 1 = 2 s, where "Hi"
    // would give 10 s. Alarm stands first in the list, so a choice by position instead of kind
    // would show.
    voice.Phrases = {{Type::Alarm, {AudioClip::create("Shout", 3.0f)}, 1.0f},
                     {Type::Greeting, {AudioClip::create("Hello", 1.0f)}, 1.0f},
                     {Type::Greeting, {AudioClip::create("Hi", 5.0f)}, 1.0f}};
    frame();
    EXPECT_EQ(voice.audioSource.get(), &source);
    const float now = engine.time().now();
    voice.TalkPhraseOfType(Type::Greeting);
    ASSERT_EQ(source.voices().size(), 1u);
    EXPECT_EQ(source.voices()[0].clip->name(), "Hello");
    EXPECT_FLOAT_EQ(voice.nextAvaibleTalkTime, now + 2.0f) << "twice the clip after a phrase said";
    // Alarm has a chance of 1, so only the running cooldown can keep it silent.
    voice.TalkPhraseOfType(Type::Alarm);
    EXPECT_EQ(source.voices().size(), 1u) << "silent while the cooldown runs";

    // Has to outlast the 2 s cooldown, which takes frames of at least about 0.0198 s.
    frames(101);
    // Only "Hello" is set to fail; "Hi" keeps its chance of 1, so silence also shows that a failed
    // roll does not move on to the next greeting.
    voice.Phrases[1].ChanceToProc = 0.0f;
    const float later = engine.time().now();
    voice.TalkPhraseOfType(Type::Greeting);
    EXPECT_TRUE(source.voices().empty()) << "the roll failed";
    EXPECT_FLOAT_EQ(voice.nextAvaibleTalkTime, later + 1.0f) << "a failed try waits one clip";
    // Clears the cooldown, so that the silence below can only come from the missing kind; the
    // value staying 0 shows that such a call starts no new cooldown.
    voice.nextAvaibleTalkTime = 0.0f;
    voice.TalkPhraseOfType(Type::RunOut);
    EXPECT_TRUE(source.voices().empty()) << "no phrase of that kind";
    EXPECT_FLOAT_EQ(voice.nextAvaibleTalkTime, 0.0f);
}

TEST_F(CalmNpc, OnlyAnNpcWalkingCalmlyToAPointGreets) {
    Game::BaseNPC& npc = take({0, 0, 0});
    // The voice sits on a child object, so the NPC has to be found by going up the hierarchy.
    GameObject& mouth = npc.gameObject().createChild("Voice");
    Game::TalkingObject& voice = mouth.addComponent<Game::TalkingObject>();
    EXPECT_TRUE(voice.IsGreetingAvaible());
    EXPECT_EQ(voice.parentNPC.get(), &npc) << "found among the parents";
    npc.ChangeController(Type::Smart);
    EXPECT_FALSE(voice.IsGreetingAvaible());
}

// No frame runs between the alarms, so the two-second limit is still in force at the last one and
// only the return to the pool can have lifted it.
TEST_F(CalmNpc, APooledDisturberGivenBackMayAlarmAgainAtOnceWhenTakenAgain) {
    GameObject& t = object("Thug");
    t.setActive(false);
    t.addComponent<Game::HitEntity>();
    Game::EntityManager& registry = Game::EntityManager::Instance();
    Game::HitEntity* thug = pools->GetFromPool(t).get<Game::HitEntity>();
    EXPECT_TRUE(registry.OverallAlarm(thug, nullptr, Vec3::zero(), 10.0f));
    EXPECT_FALSE(registry.OverallAlarm(thug, nullptr, Vec3::zero(), 10.0f)) << "within two seconds";
    pools->ReturnToPool(*thug);
    Game::HitEntity* again = pools->GetFromPool(t).get<Game::HitEntity>();
    // Needed for the next check to mean something: a different object would have no earlier alarm
    // to be held back by.
    ASSERT_EQ(again, thug) << "the same object from the pool";
    EXPECT_TRUE(registry.OverallAlarm(again, nullptr, Vec3::zero(), 10.0f)) << "its record went with it";
}

}  // namespace
