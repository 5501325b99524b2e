// The super kick on a small scene: the hero on a static floor with the kick
// trigger in front of him, and victims with rigid bodies around him.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "city/npc/BaseControllerNPC.hpp"
#include "city/npc/BaseNPC.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "city/ragdoll/RagdollMark.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/tests/ScriptedAdsCore.hpp"
#include "vehicles/DrivableMotorcycle.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/Transformer.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "world/props/PseudoDynamicObject.hpp"

using namespace engine;
using Game::HitEntity;
using Game::SuperKick;
using Game::TypeOfSound;
using Game::Character::CharacterController::AnimationController;

namespace {

// The layer a body sits on is what the tables below pair with a force multiplier and a sound, so
// these three numbers must agree with the layers the kick itself tells apart.
constexpr int kCharacter = 15;
constexpr int kSmallDynamic = 12;
constexpr int kBigDynamic = 13;
// Seconds of game time counted for one frame() call. runUntilPushed adds it up and kickDeltaV uses
// it as the length of one physics step, so 25 frames make half a second.
constexpr float kStep = 0.02f;

// Holds the body's swimming flag at a wanted value after the player's own
// step has recomputed it, before the kick looks at it.
class SwimFlag : public engine::Behaviour {
public:
    // Must be set before hold is turned on, because onPhysicsStep follows it without a null check.
    // buildHero does so.
    Game::Player* player = nullptr;
    // While this is false the value computed by the player stays as it is, so tests that do not
    // care about swimming are unaffected by the component.
    bool hold = false;
    bool swimming = false;
    void onPhysicsStep() override {
        // Written again at each physics step while held, because a single write from the test
        // would be lost when the player next recomputes the flag.
        if (hold) player->IsSwiming = swimming;
    }
};

// Shared scene and helpers for the kick tests. A test calls buildHero first, places a body inside
// the trigger, runs a few frames so that the kick picks it as its target, then calls press and
// runUntilPushed. The kick state is read through a static function, so it is not tied to one kick
// object.
class Kick : public testkit::EngineTest {
protected:
    // The floor, the hero standing on it facing +z with full stamina, and
    // the kick on a child 1 m in front of him at hip height, its trigger
    // 1 m wide and `reach` m deep.
    void buildHero(float reach = 2.0f) {
        // The box is 1 m thick and centred at y = -0.5, so its top face is at y = 0, where the
        // hero's feet are.
        GameObject& floor = object("Floor");
        floor.transform().setPosition({0.0f, -0.5f, 0.0f});
        floor.addComponent<BoxCollider>().setSize({40.0f, 1.0f, 40.0f});

        GameObject& hero = object("Hero");
        hero.setTag("Player");
        hero.addComponent<Rigidbody>().setIsKinematic(true);
        hero.addComponent<CapsuleCollider>().setHeight(1.8f);
        animator = &hero.addComponent<Animator>();
        driver = &hero.addComponent<AnimationController>();
        player = &hero.addComponent<Game::Player>();
        // No input hub here: the player's own step stops short of it.
        player->SetRemote(true);
        swimFlag = &hero.addComponent<SwimFlag>();
        swimFlag->player = player;
        player->Health.Setup(100.0f, 100.0f);
        // With regeneration off, stamina changes only through the kick and the tests' own writes,
        // which lets them compare it exactly: 100 becomes 50 after one kick and 0 after two.
        player->stats.stamina.RegenPerSecond = 0.0f;
        player->stats.stamina.Setup(100.0f, 100.0f);
        driver->Initialization();
        driver->AnimOnGround = true;

        GameObject& kickObject = object("Kick");
        kickObject.transform().setParent(&hero.transform(), false);
        kickObject.transform().setLocalPosition({0.0f, 1.0f, 1.0f});
        BoxCollider& trigger = kickObject.addComponent<BoxCollider>();
        trigger.setIsTrigger(true);
        trigger.setSize({1.0f, 1.0f, reach});
        // The kick object sits 1 m ahead of the hero, so subtracting 1 puts the near face of the
        // trigger at the hero's own z = 0. With reach 2 the local centre is 0 and the box covers z
        // 0 to 2; with reach 12 it is 5 and the box covers 0 to 12. In height it covers y 0.5 to
        // 1.5.
        trigger.setCenter({0.0f, 0.0f, reach * 0.5f - 1.0f});
        kick = &kickObject.addComponent<SuperKick>();
        button = &object("KickButton");
        // The button starts hidden, so a test that finds it active knows the kick has turned it
        // on.
        button->setActive(false);
        kick->SuperKickButton = Ref<GameObject>(button);

        // The axis is registered here because press() drives it by the same name.
        engine.input().registerButton(SuperKick::SuperKickAxisName);
        buildSounds();
    }

    // The point sounds with one short clip per kind of kick, named after it.
    void buildSounds() {
        object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
        GameObject& source = object("PointSound");
        // The source is a template for the point sounds. Being inactive, it is also passed over by
        // soundsPlaying.
        source.setActive(false);
        source.addComponent<AudioSource>();
        GameObject& o = object("PointSounds");
        // The manager is kept inactive while its template and clip list are filled in, and is
        // switched on at the end, so it starts with both in place.
        o.setActive(false);
        Game::PointSoundManager& sounds = o.addComponent<Game::PointSoundManager>();
        sounds.pointSound = Ref<GameObject>(&source);
        // Clip names repeat the names of the sound types, so a test can tell from a clip's name
        // which type the kick asked for. A clip lasts 0.1 s, about 5 frames: long enough to be
        // seen right after the push, and over well before 10 frames have passed.
        for (auto [name, type] :
             {std::pair{"KickHumen", TypeOfSound::KickHumen}, std::pair{"KickCar", TypeOfSound::KickCar},
              std::pair{"KickObj", TypeOfSound::KickObj}})
            sounds.AudioClips.push_back({name, {}, AudioClip::create(name, 0.1f), 1.0f, type});
        o.setActive(true);
    }

    // The names of the clips playing now, and where they play.
    std::vector<std::string> soundsPlaying(Vec3* at = nullptr) {
        // Sources that are inactive, stopped or without a clip are skipped. The position in `at`
        // is that of the last match and is left untouched when nothing plays, so it is meaningful
        // only together with a check that exactly one sound was found.
        std::vector<std::string> names;
        for (AudioSource* a : world().findAll<AudioSource>())
            if (a->gameObject().activeInHierarchy() && a->isPlaying() && a->clip()) {
                names.emplace_back(a->clip()->name());
                if (at) *at = a->transform().position();
            }
        return names;
    }

    // A free body (no gravity) of the given layer and mass, 1 m tall box.
    Rigidbody& body(const std::string& name, int layer, Vec3 position, float mass = 80.0f) {
        GameObject& o = object(name);
        o.setLayer(layer);
        o.transform().setPosition(position);
        Rigidbody& rb = o.addComponent<Rigidbody>();
        // Without gravity the velocity read after a push comes from the kick alone and can be
        // compared with kickDeltaV directly.
        rb.setUseGravity(false);
        rb.setMass(mass);
        o.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        return rb;
    }

    // The same number goes into both arguments of Setup, so the entity starts at full health. One
    // kick takes 100 from it.
    HitEntity& victim(GameObject& o, float health) {
        HitEntity& entity = o.addComponent<HitEntity>();
        entity.Health.Setup(health, health);
        return entity;
    }

    // The button is down for exactly one frame. It is released without running another, so the
    // caller sees the state the press frame left behind.
    void press() {
        engine.input().pressButton(SuperKick::SuperKickAxisName);
        frame();
        engine.input().releaseButton(SuperKick::SuperKickAxisName);
    }

    // Frames until the kick state clears (the push) or `limit` seconds pass;
    // returns the time that took.
    float runUntilPushed(float limit = 2.0f) {
        // Returns 0 at once when no kick is under way. The limit matters for kicks that push
        // nothing and keep their state: the loop then gives up after about 100 frames, at 0.02 s a
        // frame. The frame used by press() is not counted.
        float elapsed = 0.0f;
        while (SuperKick::isInKickState() && elapsed < limit) {
            frame();
            elapsed += kStep;
        }
        return elapsed;
    }

    // The change of velocity one physics step of the kick's force gives a
    // body, for a multiplier and a mass factor (the mass with IgnoreMass,
    // else 1), with the kick facing +z.
    static Vec3 kickDeltaV(float multiplier, float massFactor, float mass) {
        // Force over mass times step length. With multiplier 5 and mass factor equal to the mass,
        // the scale is 5 * 0.02 = 0.1 and the result is (0, 25, 70) m/s for any mass. With factor
        // 1 and a mass of 10 it is 5 / 10 * 0.02 = 0.01, giving (0, 2.5, 7).
        return Vec3(0.0f, 250.0f, 700.0f) * (massFactor * multiplier / mass * kStep);
    }

    // These pointers refer to components and objects living in the scene; the fixture does not own
    // them. They are null until buildHero has run.
    Animator* animator = nullptr;
    AnimationController* driver = nullptr;
    SwimFlag* swimFlag = nullptr;
    Game::Player* player = nullptr;
    SuperKick* kick = nullptr;
    GameObject* button = nullptr;
};

// The first row meets all conditions and the later ones change one input at a time, so a failing
// row points at a single condition. A victim stays in the trigger throughout, which keeps the
// target out of the question.
TEST_F(Kick, TheButtonShowsOnlyWhileEveryConditionHolds) {
    struct Row {
        const char* what;
        float stamina;
        bool grounded, swimming, movingToCar, transforming;
        bool shown;
    };
    // The rows at 50 and 49.9 pin the stamina limit: the kick costs 50 and having exactly that
    // much is enough.
    const Row rows[] = {
        {"all conditions met", 100.0f, true, false, false, false, true},
        {"stamina exactly the cost", 50.0f, true, false, false, false, true},
        {"stamina below the cost", 49.9f, true, false, false, false, false},
        {"in the air", 100.0f, false, false, false, false, false},
        {"swimming", 100.0f, true, true, false, false, false},
        {"walking to a car", 100.0f, true, false, true, false, false},
        {"a transformer changing form", 100.0f, true, false, false, true, false},
    };
    buildHero();
    body("Victim", kCharacter, {0.0f, 1.0f, 1.2f});
    Game::Transformer& transformer = object("Transformer").addComponent<Game::Transformer>();
    frames(3);
    // From here on the table decides the swimming flag instead of the player's own step.
    swimFlag->hold = true;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        player->stats.stamina.Current = r.stamina;
        driver->AnimOnGround = r.grounded;
        swimFlag->swimming = r.swimming;
        player->MoveToCar = r.movingToCar;
        player->IsTransformer = r.transforming;
        // The changing form is set up from three sides: the player's flag, its reference to the
        // transformer, and the transformer's own flag. All three are put back in the other rows,
        // so nothing carries over from one row to the next.
        player->Transformer = r.transforming ? Ref<Game::Transformer>(&transformer) : Ref<Game::Transformer>();
        transformer.transformating = r.transforming;
        frames(2);
        EXPECT_EQ(kick->isAbleToKick, r.shown);
        EXPECT_EQ(button->activeSelf(), r.shown);
    }
}

// Follows one kick from start to end: what the press does at once, what stays untouched during the
// delay, and what the push then does to health, hit data and velocity.
TEST_F(Kick, APressChargesTheKickAndHalfASecondLaterHurlsAndHurtsTheVictim) {
    buildHero();
    // The box is 0.5 m deep and centred at z = 1.5, so its face towards the kick object at z = 1
    // lies at z = 1.25. That is the hit position expected further down.
    Rigidbody& rb = body("Npc", kCharacter, {0.0f, 1.0f, 1.5f}, 70.0f);
    HitEntity& npc = victim(rb.gameObject(), 150.0f);
    player->stats.stamina.Current = 50.0f;
    frames(3);
    ASSERT_TRUE(button->activeSelf());
    ASSERT_EQ(kick->targetCollider.get(), rb.gameObject().get<BoxCollider>());

    press();
    EXPECT_TRUE(SuperKick::isInKickState());
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 0.0f) << "stamina exactly the cost leaves 0";
    // The timer starts at the full cool-down and may already have lost the press frame's time,
    // hence a tolerance of one step.
    EXPECT_NEAR(kick->kickTimer, SuperKick::KickCooldown, kStep);
    EXPECT_FLOAT_EQ(npc.Health.Current, 150.0f) << "nothing happens before the animation reaches the kick";
    frame();
    EXPECT_FALSE(button->activeSelf()) << "no stamina and a running cool-down hide the button";

    // The frame run just above, after the press, is added by hand because runUntilPushed counts
    // only its own frames. The push can land only on a frame, so the delay is compared with two
    // steps of slack.
    const float delay = kStep + runUntilPushed();
    EXPECT_NEAR(delay, kick->TimeOffsetForAnimation, 2.0f * kStep);
    EXPECT_FALSE(SuperKick::isInKickState());
    // The kick takes 100, so 150 becomes 50 and the victim lives, which is why no ability is
    // credited below.
    EXPECT_FLOAT_EQ(npc.Health.Current, 50.0f);
    EXPECT_EQ(npc.LastDamageType, Game::DamageType::MeleeHit);
    EXPECT_EQ(npc.LastHitOwner.get(), player);
    EXPECT_TRUE(testkit::nearVec(npc.LastHitVector, Vec3::forward(), 1e-5f));
    EXPECT_EQ(npc.KilledByAbillity, Game::WeaponNameList::None) << "a kick that does not kill credits nothing";
    // The damage is reported at the victim's point nearest to the kick object.
    EXPECT_TRUE(testkit::nearVec(kick->hitPosition, {0.0f, 1.0f, 1.25f}, 1e-4f));
    EXPECT_TRUE(log.hasContaining(LogLevel::Info, "PUSH FORCE = 5"));

    // The push applies a force, and the velocity is read one frame later, once a physics step has
    // turned that force into motion. For this victim the expected change is (0, 25, 70).
    frame();
    EXPECT_TRUE(testkit::nearVec(rb.velocity(), kickDeltaV(5.0f, 70.0f, 70.0f), 0.05f));
}

// Each row places one kind of target, kicks it once and checks velocity, health and sound
// together. The layer alone does not settle the outcome: on the small-dynamic layer a damage
// receiver loses health and a mark does not, and on the big-dynamic layer a vehicle part changes
// both multiplier and sound.
TEST_F(Kick, TheForceTheDamageAndTheSoundFollowWhatIsKicked) {
    struct Row {
        const char* what;
        int layer;
        enum Kind { Entity, Receiver, Mark, Plain, Car, Motorbike } kind;
        float mass;
        // When true, the force is multiplied by the body's mass, so the mass drops out of the
        // speed: the 1200 kg car at multiplier 2 gets (0, 10, 28), and the heavy body at 1.5 gets
        // (0, 7.5, 21). The last row turns it off, and its 10 kg body gets (0, 2.5, 7).
        bool ignoreMass;
        float multiplier;
        bool damaged;
        const char* sound;
    };
    const Row rows[] = {
        {"a character", kCharacter, Row::Entity, 80.0f, true, 5.0f, true, "KickHumen"},
        {"a ragdoll part that takes damage", kSmallDynamic, Row::Receiver, 8.0f, true, 5.0f, true, "KickHumen"},
        {"a marked ragdoll", kSmallDynamic, Row::Mark, 8.0f, true, 5.0f, false, "KickHumen"},
        {"a heavy body", kBigDynamic, Row::Plain, 300.0f, true, 1.5f, false, "KickObj"},
        {"a car", kBigDynamic, Row::Car, 1200.0f, true, 2.0f, true, "KickCar"},
        {"a motorbike", kBigDynamic, Row::Motorbike, 200.0f, true, 1.5f, true, "KickCar"},
        {"a character, force not scaled by its mass", kCharacter, Row::Entity, 10.0f, false, 5.0f, true, "KickHumen"},
    };
    int n = 0;
    buildHero();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        kick->IgnoreMass = r.ignoreMass;
        Rigidbody& rb = body("Target" + std::to_string(n++), r.layer, {0.0f, 1.0f, 1.2f}, r.mass);
        GameObject& o = rb.gameObject();
        HitEntity* damageable = nullptr;
        switch (r.kind) {
            case Row::Entity: damageable = &victim(o, 500.0f); break;
            case Row::Receiver: {
                // A bone's hits go to the ragdoll it belongs to.
                Game::RagdollDamageReciever& part = o.addComponent<Game::RagdollDamageReciever>();
                // The part's own health and the status both start at 500, but the loss of 100 is
                // expected on the status, which the part reaches through RdStatus.
                part.Health.Setup(500.0f, 500.0f);
                Game::RagdollStatus& status = o.createChild("Status").addComponent<Game::RagdollStatus>();
                part.RdStatus = engine::Ref<Game::RagdollStatus>(&status);
                damageable = &status;
                damageable->Health.Setup(500.0f, 500.0f);
                break;
            }
            case Row::Mark: o.addComponent<Game::RagdollMark>(); break;
            case Row::Plain: break;
            case Row::Car:
            case Row::Motorbike: {
                if (r.kind == Row::Car) o.addComponent<Game::DrivableVehicle>();
                else o.addComponent<Game::DrivableMotorcycle>();
                // A damageable part that is not the vehicle's status takes nothing.
                victim(o.createChild("Bumper"), 500.0f);
                // The status is expected to drop to 400, while the bumper beside it, another
                // HitEntity below the same vehicle, is checked in the loop further down to still
                // have 500.
                damageable = &o.createChild("Status").addComponent<Game::VehicleStatus>();
                damageable->Health.Setup(500.0f, 500.0f);
                break;
            }
        }
        frames(3);
        ASSERT_EQ(kick->targetCollider.get(), o.get<BoxCollider>());
        // Stamina and cool-down are both reset by hand, because the previous row's kick spent 50
        // and started the timer. A negative timer means that no cool-down is running.
        player->stats.stamina.Current = 100.0f;
        kick->kickTimer = -1.0f;
        frames(10);  // the last row's sound is over
        // Without this check a clip left over from the previous row could pass for the sound of
        // this one.
        ASSERT_TRUE(soundsPlaying().empty());
        press();
        runUntilPushed();
        Vec3 at;
        // Read right after the push, while the 0.1 s clip is still playing. Comparing the whole
        // list also rules out a second sound.
        EXPECT_EQ(soundsPlaying(&at), std::vector<std::string>{r.sound});
        EXPECT_TRUE(testkit::nearVec(at, kick->transform().position(), 1e-4f)) << "the sound plays at the kick";
        frame();
        EXPECT_TRUE(
            testkit::nearVec(rb.velocity(), kickDeltaV(r.multiplier, r.ignoreMass ? r.mass : 1.0f, r.mass), 0.05f));
        if (damageable) {
            EXPECT_FLOAT_EQ(damageable->Health.Current, r.damaged ? 400.0f : 500.0f);
        }
        for (HitEntity* other : o.getAllInChildren<HitEntity>())
            if (other != damageable) {
                EXPECT_FLOAT_EQ(other->Health.Current, 500.0f) << other->gameObject().name();
            }
        // Out of the way before the next row.
        o.setActive(false);
        // The kick needs a moment to notice that its target is gone. The row ends with no target
        // held, so the next body placed at the same spot is picked afresh.
        frames(2);
        EXPECT_FALSE(kick->targetCollider);
    }
}

// The prop starts with a collider and no rigidbody. The kick makes the prop create one, then
// throws it with the factor 1.5 and the object sound on either layer.
TEST_F(Kick, AKickedStaticPropBecomesABodyOfItsOwnAndFlies) {
    struct Row {
        const char* what;
        int layer;
    };
    // A prop on the big-dynamic layer has no body either, so it is taken as a small one.
    const Row rows[] = {{"on the small-dynamic layer", kSmallDynamic}, {"on the big-dynamic layer", kBigDynamic}};
    buildHero();
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GameObject& o = object("Bench" + std::to_string(n++));
        o.setLayer(r.layer);
        o.transform().setPosition({0.0f, 1.0f, 1.2f});
        o.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        Game::PseudoDynamicObject& prop = o.addComponent<Game::PseudoDynamicObject>();
        frames(3);
        ASSERT_EQ(kick->targetCollider.get(), o.get<BoxCollider>());
        ASSERT_FALSE(o.get<Rigidbody>()) << "static until kicked";
        player->stats.stamina.Current = 100.0f;
        kick->kickTimer = -1.0f;
        frames(10);
        press();
        runUntilPushed();
        EXPECT_FALSE(SuperKick::isInKickState());
        EXPECT_EQ(soundsPlaying(), std::vector<std::string>{"KickObj"});
        // The body is expected to be the one the prop keeps in ownRigidbody, and the same one
        // found on the object, so the kick must not add a second.
        Rigidbody* rb = prop.ownRigidbody.get();
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(o.get<Rigidbody>(), rb);
        frame();
        // The prop's mass cancels out; its own gravity acts on it too.
        const Vec3 expected = kickDeltaV(1.5f, rb->mass(), rb->mass()) + Vec3(0.0f, -9.81f * kStep, 0.0f);
        // The kick gives (0, 7.5, 21) and one step of gravity takes about 0.196 off the height,
        // leaving roughly (0, 7.30, 21).
        EXPECT_TRUE(testkit::nearVec(rb->velocity(), expected, 0.05f));
        o.setActive(false);
        frames(2);
    }
}

// An NPC on the character layer: its root carries the body, the NPC with a
// Smart controller and its status, with a ragdoll template (metarig/hips)
// and a wake-up template.
TEST_F(Kick, AKickedNpcTurnsSmartAndFliesAsItsRagdollWithTheHealthTheKickLeaves) {
    struct Case {
        const char* label;
        float health;
        bool ragdollable;
        bool killed;
    };
    // One kick takes 100, so 150 leaves 50 and 100 leaves exactly 0, which already counts as dead.
    // The last case keeps the NPC alive but forbids the ragdoll.
    const Case cases[] = {
        {"survives and may get up", 150.0f, true, false},
        {"killed: the ragdoll stays down", 100.0f, true, true},
        {"not ragdollable: only hurt", 150.0f, false, false},
    };
    buildHero();
    constexpr float kHipsMass = 20.0f;
    GameObject& smartTemplate = object("SmartController");
    // The controller, ragdoll and wake-up objects are inactive templates shared by the three
    // cases. The NPC refers to them, and the ragdoll in the scene is checked below to be a
    // different object from its template.
    smartTemplate.setActive(false);
    Game::BaseControllerNPC& smart = smartTemplate.addComponent<Game::BaseControllerNPC>();
    GameObject& ragdollTemplate = object("NpcRagdoll");
    ragdollTemplate.setActive(false);
    GameObject& hipsTemplate = ragdollTemplate.createChild("metarig").createChild("hips");
    Rigidbody& hipsBody = hipsTemplate.addComponent<Rigidbody>();
    // The hips are the part whose velocity is measured, so gravity is off here just as it is in
    // body().
    hipsBody.setUseGravity(false);
    hipsBody.setMass(kHipsMass);
    hipsTemplate.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    GameObject& wakeUpTemplate = object("WakeUp");
    wakeUpTemplate.setActive(false);
    wakeUpTemplate.addComponent<Game::RagdollWakeUper>();
    wakeUpTemplate.addComponent<Game::RagdollStatus>();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Rigidbody& rb = body("Npc", kCharacter, {0.0f, 1.0f, 1.2f});
        GameObject& o = rb.gameObject();
        Game::BaseNPC& npc = o.addComponent<Game::BaseNPC>();
        npc.Controllers.push_back({Game::BaseNPC::NPCControllerType::Smart, Ref<Game::BaseControllerNPC>(&smart)});
        Game::HumanoidStatusNPC& status = o.addComponent<Game::HumanoidStatusNPC>();
        status.Health.Setup(c.health, c.health);
        status.HitEffect = static_cast<Game::HitEffectType>(-1);
        status.Ragdollable = c.ragdollable;
        status.Ragdoll = Ref<GameObject>(&ragdollTemplate);
        status.RagdollWakeUper = Ref<GameObject>(&wakeUpTemplate);
        // Only the stamina is refilled here. The cool-down is left to run out by itself in the
        // long wait at the end of each case.
        player->stats.stamina.Current = 100.0f;
        frames(3);
        ASSERT_EQ(status.BaseNPC.get(), &npc) << "the status finds its NPC";
        ASSERT_TRUE(button->activeSelf());
        press();
        runUntilPushed();
        frame();

        EXPECT_EQ(npc.CurrentControllerType(), Game::BaseNPC::NPCControllerType::Smart);
        ASSERT_NE(npc.CurrentController(), nullptr);
        EXPECT_EQ(npc.CurrentController()->CurrentControlledNpc.get(), &npc);
        EXPECT_FLOAT_EQ(status.Health.Current, std::max(c.health - 100.0f, 0.0f));
        EXPECT_EQ(status.IsDead(), c.killed);
        EXPECT_EQ(status.KilledByAbillity, c.killed ? Game::WeaponNameList::Ability : Game::WeaponNameList::None);
        EXPECT_EQ(soundsPlaying(), std::vector<std::string>{"KickHumen"});
        // Null means that no ragdoll was made. This must be read before the ragdoll and the NPC
        // are destroyed at the end of the case.
        Transform* hips = status.GetRagdollHips();
        if (!c.ragdollable) {
            EXPECT_EQ(hips, nullptr);
            EXPECT_TRUE(o.activeSelf());
            // The body keeps a velocity of exactly zero: an NPC that cannot become a ragdoll loses
            // health but receives no force.
            EXPECT_EQ(rb.velocity(), Vec3::zero()) << "nothing is pushed";
        } else {
            ASSERT_NE(hips, nullptr);
            EXPECT_FALSE(o.activeSelf()) << "the ragdoll stands in for the body";
            GameObject& ragdoll = *status.currentRagdoll.get();
            EXPECT_NE(&ragdoll, &ragdollTemplate) << "a pooled copy";
            EXPECT_TRUE(ragdoll.activeInHierarchy());
            EXPECT_TRUE(testkit::nearVec(ragdoll.transform().position(), {0.0f, 1.0f, 1.2f}, 1e-4f));
            EXPECT_TRUE(testkit::nearVec(hips->gameObject().get<Rigidbody>()->velocity(),
                                         kickDeltaV(5.0f, kHipsMass, kHipsMass), 0.05f))
                << "the hips are thrown with the human factor";
            Game::RagdollWakeUper* wakeUper = ragdoll.getInChildren<Game::RagdollWakeUper>();
            // The mark is found on the hips only after a kill, whereas the wake-up component is
            // there only for a survivor, so a ragdoll has one or the other.
            EXPECT_EQ(hips->gameObject().get<Game::RagdollMark>() != nullptr, c.killed);
            if (c.killed) {
                EXPECT_EQ(wakeUper, nullptr) << "a dead body does not get up";
            } else {
                ASSERT_NE(wakeUper, nullptr);
                EXPECT_EQ(status.currentWakeUper.get(), wakeUper);
                const Game::RagdollStatus* lying = wakeUper->gameObject().get<Game::RagdollStatus>();
                ASSERT_NE(lying, nullptr);
                // The 50 health left after the kick must reach the status lying beside the wake-up
                // component, or the NPC would get up with a different amount than it fell with.
                EXPECT_FLOAT_EQ(lying->Health.Current, c.health - 100.0f)
                    << "the ragdoll lies with the health the kick leaves";
            }
            // The ragdoll is an object apart from the NPC, so destroying the NPC alone would leave
            // it for the next case. It goes first, while the status that led to it still exists.
            world().destroyNow(ragdoll);
        }
        // The references rb, npc and status refer to components of this object and must not be
        // used past this point.
        world().destroyNow(o);
        // 200 frames make 4 s, longer than the 3 s cool-down, so the next case can kick again.
        frames(200);  // the cool-down runs out
    }
}

// Health of 100 equals the damage of one kick, so it drops to exactly 0. This is the counterpart
// of the surviving victim above, for whom KilledByAbillity stays None.
TEST_F(Kick, ALethalKickCreditsTheAbilityWithTheKill) {
    buildHero();
    Rigidbody& rb = body("Npc", kCharacter, {0.0f, 1.0f, 1.2f});
    HitEntity& npc = victim(rb.gameObject(), 100.0f);
    frames(3);
    press();
    runUntilPushed();
    EXPECT_TRUE(npc.IsDead());
    EXPECT_EQ(npc.KilledByAbillity, Game::WeaponNameList::Ability);
}

// Checks how far up the kick looks for a ragdoll and what it accepts as one. Six levels is the
// last that works and seven fails. A mark or a damage receiver counts, a plain HitEntity does not.
TEST_F(Kick, ARagdollIsFoundUpToSixParentsAboveTheKickedPart) {
    struct Row {
        const char* what;
        int parents;  // how many levels above the kicked part the top body sits
        enum Top { Mark, Receiver, Damageable } top;
        bool found;
    };
    const Row rows[] = {
        {"a mark one level up", 1, Row::Mark, true},
        {"a mark six levels up", 6, Row::Mark, true},
        {"a mark seven levels up", 7, Row::Mark, false},
        {"a damage receiver three levels up", 3, Row::Receiver, true},
        {"a damageable that is no ragdoll part", 2, Row::Damageable, false},
    };
    buildHero();
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A chain of bodies far away with the marked one at the top; the last
        // one is moved into the trigger.
        Rigidbody& top = body("Ragdoll" + std::to_string(n++), kSmallDynamic, {10.0f, 1.0f, 10.0f}, 5.0f);
        // The bodies are kinematic so that the chain keeps its shape and the last part stays where
        // it is put.
        top.setIsKinematic(true);
        HitEntity* entity = nullptr;
        switch (r.top) {
            case Row::Mark: top.gameObject().addComponent<Game::RagdollMark>(); break;
            case Row::Receiver: {
                // A bone's hits go to the ragdoll it belongs to.
                Game::RagdollDamageReciever& part = top.gameObject().addComponent<Game::RagdollDamageReciever>();
                entity = &top.gameObject().createChild("Status").addComponent<Game::RagdollStatus>();
                part.RdStatus = engine::Ref<Game::RagdollStatus>(static_cast<Game::RagdollStatus*>(entity));
                break;
            }
            case Row::Damageable: entity = &top.gameObject().addComponent<HitEntity>(); break;
        }
        if (entity) entity->Health.Setup(300.0f, 300.0f);
        Rigidbody* last = &top;
        // Each new body becomes the child of the previous one, so with parents = 6 there are seven
        // bodies and the top sits six levels above the last.
        for (int i = 0; i < r.parents; ++i) {
            Rigidbody& part = body("Part", kSmallDynamic, {10.0f, 1.0f, 10.0f}, 5.0f);
            part.setIsKinematic(true);
            part.gameObject().transform().setParent(&last->gameObject().transform());
            last = &part;
        }
        // Moving the last body alone leaves its ancestors at (10, 1, 10), outside the trigger, so
        // the kick can reach the top only by climbing from the part it touched.
        last->gameObject().transform().setPosition({0.0f, 1.0f, 1.2f});
        frames(3);
        ASSERT_EQ(kick->targetCollider.get(), last->gameObject().get<BoxCollider>());
        player->stats.stamina.Current = 100.0f;
        kick->kickTimer = -1.0f;
        frames(10);
        // The checks below search the log for messages that other rows also produce, so whatever
        // earlier rows logged has to go first.
        log.clear();
        press();
        // A fixed 0.6 s outlasts the half-second delay. Waiting for the kick state to clear would
        // not suit the rows where no ragdoll is found and nothing is pushed.
        frames(30);
        EXPECT_EQ(log.hasContaining(LogLevel::Error, "Can't find ragdoll for kick"), !r.found);
        EXPECT_EQ(log.hasContaining(LogLevel::Info, "PUSH FORCE = 5"), r.found);
        if (entity) {
            // The receiver passes the 100 on to its status, so 300 becomes 200. The plain
            // damageable keeps its 300, since the kick gives up before hurting it.
            EXPECT_FLOAT_EQ(entity->Health.Current, r.top == Row::Receiver ? 200.0f : 300.0f);
        }
        // Switching off the top takes the whole chain with it, including the part in the trigger.
        top.gameObject().setActive(false);
        frames(2);
    }
}

// The ad and the kick must not depend on each other: both rows expect the same damage and differ
// only in the number of interstitials requested.
TEST_F(Kick, APressAsksForTheKickButtonsInterstitialAndKicksWhetherAnAdShowsOrNot) {
    struct Row {
        const char* what;
        const char* policy;  // the ads policy, every listed placement always due
        int interstitials;
    };
    const Row rows[] = {
        {"the kick button's placement listed",
         R"({"isEnableInterstitial": true, "interstitial": [{"pos": "gameplay_kick_button", "isShow": true, "timeShow": 0}]})",
         1},
        {"only another placement listed",
         R"({"isEnableInterstitial": true, "interstitial": [{"pos": "gameplay_pause", "isShow": true, "timeShow": 0}]})",
         0},
    };
    buildHero();
    Game::AdsManager& ads = object("Ads").addComponent<Game::AdsManager>();
    services_test::ScriptedAdsCore& network = object("AdNetwork").addComponent<services_test::ScriptedAdsCore>();
    // The interstitials the network was asked to show.
    const auto interstitials = [&] { return std::count(network.calls.begin(), network.calls.end(), "ShowForceAds"); };
    // The scripted network stands in for the real one and keeps a list of the calls made to it,
    // which is what the test counts.
    ads.Level1MediationIns = Ref<Game::AdsCore>(&network);
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Game::AdsManager::Init(R"({"typeMediation": 0})", r.policy);
        // Cleared after Init, so that whatever the network was asked during setup is not counted
        // against the press.
        network.calls.clear();
        Rigidbody& rb = body("Npc" + std::to_string(n++), kCharacter, {0.0f, 1.0f, 1.2f});
        HitEntity& npc = victim(rb.gameObject(), 500.0f);
        player->stats.stamina.Current = 100.0f;
        kick->kickTimer = -1.0f;
        frames(3);
        ASSERT_TRUE(button->activeSelf());
        press();
        EXPECT_EQ(interstitials(), r.interstitials);
        EXPECT_TRUE(SuperKick::isInKickState()) << "the kick starts at the press, before any ad";
        runUntilPushed();
        EXPECT_FLOAT_EQ(npc.Health.Current, 400.0f);
        // The count is taken again after the push to show that the request belongs to the press
        // and is not repeated when the kick lands.
        EXPECT_EQ(interstitials(), r.interstitials) << "one request per press";
        rb.gameObject().setActive(false);
        frames(2);
    }
}

// The second press falls about 1.5 s after the first and must cost neither health nor stamina. The
// third comes after about 3.5 s and works. The final 800 health and 0 stamina show that two kicks
// landed in all.
TEST_F(Kick, TwoPressesWithinTheCooldownKickOnce) {
    buildHero();
    Rigidbody& rb = body("Npc", kCharacter, {0.0f, 1.0f, 1.2f});
    rb.setIsKinematic(true);  // stays in the trigger when kicked
    HitEntity& npc = victim(rb.gameObject(), 1000.0f);
    frames(3);
    press();
    runUntilPushed();
    frames(50);  // 1.5 s after the first press in all
    press();
    frames(40);
    EXPECT_FLOAT_EQ(npc.Health.Current, 900.0f) << "the second press came within the 3 s cool-down";
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 50.0f);

    frames(60);  // the cool-down is over
    EXPECT_TRUE(button->activeSelf());
    press();
    frames(40);
    EXPECT_FLOAT_EQ(npc.Health.Current, 800.0f);
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 0.0f);
}

// A press with an empty trigger must leave no trace: no kick state, no stamina spent and no
// cool-down, so a victim arriving later can be kicked at once.
TEST_F(Kick, WithoutAVictimAPressDoesNothing) {
    buildHero();
    frames(3);
    EXPECT_FALSE(kick->targetCollider);
    EXPECT_FALSE(button->activeSelf());
    press();
    frames(30);
    EXPECT_FALSE(SuperKick::isInKickState());
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 100.0f);
    EXPECT_LT(kick->kickTimer, 0.0f) << "no cool-down started";
}

TEST_F(Kick, AVictimGoneBeforeThePushIsSparedAndTheKickStateEnds) {
    buildHero();
    Rigidbody& rb = body("Npc", kCharacter, {0.0f, 1.0f, 1.2f});
    HitEntity& npc = victim(rb.gameObject(), 150.0f);
    frames(3);
    press();
    ASSERT_TRUE(SuperKick::isInKickState());
    // Deactivated between the press and the push, while the kick state is already set and the
    // half-second delay is running.
    rb.gameObject().setActive(false);
    frame();
    EXPECT_FALSE(kick->targetCollider);
    EXPECT_FALSE(SuperKick::isInKickState()) << "vehicles can be entered again";
    // 0.6 s goes past the moment when the push was due, to show that it was cancelled and does not
    // land late.
    frames(30);
    EXPECT_FLOAT_EQ(npc.Health.Current, 150.0f);
}

// The limit includes its end point: 5 m is accepted and anything more is refused, even though the
// target is still inside the trigger.
TEST_F(Kick, ATargetAtExactlyTheMaximumDistanceStaysAndOneBeyondIsDropped) {
    // A reach of 12 m keeps the target inside the trigger at both positions, so the distance rule
    // alone decides.
    buildHero(12.0f);
    // (0, 3, 4) is exactly 5 m from the hero's feet.
    Rigidbody& rb = body("Far", kCharacter, {0.0f, 3.0f, 4.0f});
    // Kinematic, so the body holds the exact position on which the distance depends.
    rb.setIsKinematic(true);
    rb.gameObject().get<BoxCollider>()->setSize({0.5f, 6.0f, 0.5f});  // reaches down into the trigger
    frames(3);
    EXPECT_EQ(kick->targetCollider.get(), rb.gameObject().get<BoxCollider>());
    EXPECT_TRUE(kick->isEnoughClose);
    EXPECT_TRUE(button->activeSelf());

    // The distance becomes the square root of 9 + 16.08, about 5.008 m, just over the limit.
    rb.gameObject().transform().setPosition({0.0f, 3.0f, 4.01f});
    frame();
    EXPECT_GT(kick->distance, SuperKick::MaxKickDistance);
    EXPECT_FALSE(kick->isEnoughClose);
    EXPECT_FALSE(button->activeSelf());
    press();
    frames(30);
    EXPECT_FALSE(SuperKick::isInKickState()) << "no kick beyond 5 m";
}

// Layer 0 is none of the three used in the other tests. The press is accepted, but when the push
// is due it ends in a logged error, and the kick state lasts until the target leaves.
TEST_F(Kick, AnUnknownLayerIsLoggedAndItsKickStateEndsWhenTheTargetIsForgotten) {
    buildHero();
    Rigidbody& rb = body("Lamp", 0, {0.0f, 1.0f, 1.2f});
    rb.setIsKinematic(true);
    frames(3);
    press();
    frames(30);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Try to kick an unknown layer! Lamp"));
    EXPECT_TRUE(SuperKick::isInKickState()) << "nothing was pushed";
    // The trigger ends at z = 2, so this takes the target out of it and lets the kick forget it.
    rb.gameObject().transform().setPosition({0.0f, 1.0f, 30.0f});
    frames(2);
    EXPECT_FALSE(SuperKick::isInKickState());
}

// A valid target stands in the trigger the whole time, so the button is hidden by the reset or the
// switch alone.
TEST_F(Kick, AResetOrASwitchedOffKickShowsNoButton) {
    buildHero();
    body("Npc", kCharacter, {0.0f, 1.0f, 1.2f});
    frames(3);
    ASSERT_TRUE(button->activeSelf());
    // No frame is run before the checks, so Reset itself must clear the flag and hide the button.
    kick->Reset();
    EXPECT_FALSE(kick->isAbleToKick);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(SuperKick::isInKickState());

    kick->setEnabled(false);
    frames(3);
    EXPECT_FALSE(button->activeSelf()) << "a switched-off kick never shows its button";
    kick->setEnabled(true);
    // The victim has not moved, so the kick must find it again by itself after being switched back
    // on.
    frames(2);
    EXPECT_TRUE(button->activeSelf());
}

// The kick state is reached through a static function and could outlive the body that started it,
// so the switch has to end it.
TEST_F(Kick, SwitchingToAnotherBodyEndsTheDefaultBodysKick) {
    buildHero();
    body("Npc", kCharacter, {0.0f, 1.0f, 1.2f});
    Game::PlayerManager& manager = object("Managers").addComponent<Game::PlayerManager>();
    frames(3);
    press();
    ASSERT_TRUE(SuperKick::isInKickState());

    // A bare body to switch to, kept inactive as a template would be.
    GameObject& variant = object("Variant");
    variant.addComponent<Game::Player>();
    variant.setActive(false);
    // The checks follow with no frame in between: the state, the flag and the button must all be
    // cleared during this call, without waiting for the old body's next update.
    manager.SwitchPlayer(variant);
    EXPECT_FALSE(SuperKick::isInKickState()) << "vehicles can be entered with the new body";
    EXPECT_FALSE(kick->isAbleToKick);
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
