/*
 * Checks the effects that follow the hero: particles played on request or in super flight, the
 * cloak's cloth, model parts hidden in a vehicle, the level-up flash, and a sound tied to an
 * animation state. The fixture builds effects as inactive objects and, where needed, a hero with
 * his managers. The tests then set flags or raise events by hand, step a frame where the component
 * needs one, and look at what is playing, visible or enabled. Order matters throughout, because
 * several components read their fields or subscribe as soon as their object becomes active.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.hpp"
#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/render/Cloth.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/app/GameManager.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/stats/LevelManager.hpp"
#include "player/visual/CloakResetter.hpp"
#include "player/visual/HideMe.hpp"
#include "player/visual/OnLevelUpEffectEnabler.hpp"
#include "player/visual/PlaySoundTypeOnAnimation.hpp"
#include "player/visual/TriggerableVFX.hpp"
#include "player/visual/VFXTriggerableOnFly.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/sound/PointSoundManager.hpp"

using namespace engine;
using Game::Character::CharacterController::AnimationController;

namespace {

class HeroEffects : public testkit::AnimationTest {
protected:
    // ShowDebugs is static and outlives the test, so it is reset here to keep debug lines out of
    // the tests that follow.
    ~HeroEffects() override { Game::Managers::GameManager::ShowDebugs = false; }

    // An effect object with two particle systems, built inactive.
    template <class T>
    T& effect(std::vector<ParticleSystem*>& systems) {
        GameObject& o = object("Effect");
        // Inactive, so that the component cannot start before its list is filled. The caller
        // activates it when the scene is ready, and finds the same systems in `systems` for its
        // checks.
        o.setActive(false);
        T& vfx = o.addComponent<T>();
        for (const char* name : {"Sparks", "Trail"}) {
            ParticleSystem& p = o.createChild(name).addComponent<ParticleSystem>();
            p.main.playOnAwake = false;  // the effects play only when triggered
            systems.push_back(&p);
            vfx.ParticleSystems.emplace_back(&p);
        }
        return vfx;
    }
    // True only if every system is in the wanted state, so one that disagrees makes it false. An
    // empty list also gives true.
    static bool allPlaying(const std::vector<ParticleSystem*>& systems, bool playing) {
        for (const ParticleSystem* p : systems)
            if (p->isPlaying() != playing) return false;
        return true;
    }

    // The hero (player and driver) and the managers that know him.
    void hero() {
        GameObject& body = object("Hero");
        player = &body.addComponent<Game::Player>();
        driver = &body.addComponent<AnimationController>();
        GameObject& managers = object("Managers");
        managers.addComponent<Game::PlayerManager>();
        interactions = &managers.addComponent<Game::PlayerInteractionsManager>();
    }

    // These three stay null until hero() has run.
    Game::Player* player = nullptr;
    AnimationController* driver = nullptr;
    Game::PlayerInteractionsManager* interactions = nullptr;
};

TEST_F(HeroEffects, ATriggerableEffectStartsStoppedAndPlaysAndStopsOnRequest) {
    std::vector<ParticleSystem*> systems;
    Game::TriggerableVFX& vfx = effect<Game::TriggerableVFX>(systems);
    // Started by hand, so that the silence after the frame is the work of the effect's own start
    // and not just of playOnAwake being off.
    for (ParticleSystem* p : systems) p->play();
    vfx.gameObject().setActive(true);
    frame();
    EXPECT_TRUE(allPlaying(systems, false)) << "stopped when it starts";
    vfx.StartVFX();
    EXPECT_TRUE(allPlaying(systems, true));
    vfx.StopVFX();
    EXPECT_TRUE(allPlaying(systems, false));
}

TEST_F(HeroEffects, TheEffectsDebugLinesNeedBothSwitches) {
    std::vector<ParticleSystem*> systems;
    Game::TriggerableVFX& vfx = effect<Game::TriggerableVFX>(systems);
    vfx.gameObject().setActive(true);
    struct Row {
        bool own, global, logged;
    };
    for (const Row& r :
         {Row{false, false, false}, Row{true, false, false}, Row{false, true, false}, Row{true, true, true}}) {
        // Cleared for each row, so that a line logged for one pair of switches is not counted for
        // the next.
        log.clear();
        vfx.ShowDebug = r.own;
        Game::Managers::GameManager::ShowDebugs = r.global;
        vfx.StartVFX();
        vfx.StopVFX();
        EXPECT_EQ(log.has(LogLevel::Info, "We are starting.."), r.logged) << r.own << r.global;
        EXPECT_EQ(log.has(LogLevel::Info, "Stop this shit!"), r.logged) << r.own << r.global;
    }
}

TEST_F(HeroEffects, AFlightEffectMadeOnTheGroundWaitsForTheNextSuperFlight) {
    hero();
    std::vector<ParticleSystem*> systems;
    Game::VFXTriggerableOnFly& vfx = effect<Game::VFXTriggerableOnFly>(systems);
    vfx.gameObject().setActive(true);
    frame();
    EXPECT_TRUE(allPlaying(systems, false));
    driver->StartSuperFlyEvent.raise();
    EXPECT_TRUE(allPlaying(systems, true));
    driver->StopSuperFlyEvent.raise();
    EXPECT_TRUE(allPlaying(systems, false));
}

TEST_F(HeroEffects, AFlightEffectMadeInFlightPlaysAtOnceAndEnablingOrDisablingTheHeroStopsIt) {
    hero();
    player->defMoveState = Game::Player::MoveState::Fly;
    std::vector<ParticleSystem*> systems;
    Game::VFXTriggerableOnFly& vfx = effect<Game::VFXTriggerableOnFly>(systems);
    // The hero gets a frame to start while the effect is still inactive, so the effect meets a
    // hero who is already flying.
    frame();
    vfx.gameObject().setActive(true);
    frame();
    EXPECT_TRUE(allPlaying(systems, true)) << "the hero already flies";

    player->setEnabled(false);
    EXPECT_TRUE(allPlaying(systems, false));
    // Disabling has just stopped the systems. Without this event, the check after enabling would
    // find them silent anyway and prove nothing about enabling.
    driver->StartSuperFlyEvent.raise();
    player->setEnabled(true);
    EXPECT_TRUE(allPlaying(systems, false));

    // Once destroyed, the effect no longer listens.
    world().destroyNow(vfx.gameObject());
    // Both sources are used once more after the effect is gone, to show that no handler is left to
    // run. The count of 0 confirms it for the start event.
    driver->StartSuperFlyEvent.raise();
    player->setEnabled(false);
    EXPECT_EQ(driver->StartSuperFlyEvent.count(), 0u);
}

TEST_F(HeroEffects, TheCloakRunsAgainOnTheSecondFrameAfterItsObjectIsEnabled) {
    GameObject& cape = object("Cape");
    Cloth& cloth = cape.addComponent<Cloth>();
    Game::CloakResetter& resetter = cape.addComponent<Game::CloakResetter>();
    resetter.DebugLog = true;
    frame();  // started: the cloth is found
    ASSERT_EQ(resetter.cloak.get(), &cloth);

    struct Row {
        int frames;
    };
    // The cloth stays off for `Frames` frames and comes back on the next: with 1 it runs again on
    // the second frame, with 3 on the fourth.
    for (const Row& r : {Row{1}, Row{3}}) {
        resetter.Frames = r.frames;
        log.clear();
        // Switching the object off and on is what begins a reset, and the cloth is already off
        // before any frame runs.
        cape.setActive(false);
        cape.setActive(true);
        EXPECT_FALSE(cloth.enabled()) << r.frames;
        for (int i = 0; i < r.frames; ++i) {
            frame();
            EXPECT_FALSE(cloth.enabled()) << r.frames << " frame " << i + 1;
        }
        // Read just before the frame that turns the cloth on, so exactly one restart must belong
        // to that frame, and none to the one after it.
        const int restarts = cloth.restarts();
        frame();
        EXPECT_TRUE(cloth.enabled()) << r.frames;
        EXPECT_EQ(cloth.restarts(), restarts + 1);
        EXPECT_TRUE(log.has(LogLevel::Info, "Cloak reseted"));
        frame();
        EXPECT_EQ(cloth.restarts(), restarts + 1) << "once per enabling";
    }
}

TEST_F(HeroEffects, ModelPartsHideWhileTheHeroSitsInAVehicle) {
    hero();
    GameObject& hat = object("Hat");
    GameObject& cape = object("CapeModel");
    GameObject& hider = object("Hider");
    Game::HideMe& hide = hider.addComponent<Game::HideMe>();
    hide.Models = {Ref<GameObject>(&hat), Ref<GameObject>(&cape)};
    Game::HideMe& empty = object("Empty").addComponent<Game::HideMe>();
    frame();
    EXPECT_TRUE(hat.activeSelf());

    interactions->inVehicle = true;  // getting in: still visible
    frame();
    EXPECT_TRUE(hat.activeSelf());
    interactions->sitInVehicle = true;
    frame();
    EXPECT_FALSE(hat.activeSelf());
    EXPECT_FALSE(cape.activeSelf());
    EXPECT_TRUE(hide.isHiden);
    EXPECT_FALSE(empty.isHiden) << "with no models the flag never changes";

    // inVehicle remains true here, so the models return because of sitInVehicle alone.
    interactions->sitInVehicle = false;
    frame();
    EXPECT_TRUE(hat.activeSelf());
    EXPECT_TRUE(cape.activeSelf());
    EXPECT_FALSE(hide.isHiden);
}

TEST_F(HeroEffects, TheLevelUpEffectShowsOnFootButNotWhileDriving) {
    hero();
    // The manager has to exist before the holder is activated: no frame runs between that
    // activation and the first raise, so the subscription is made as the holder wakes.
    object("Levels").addComponent<Game::LevelManager>();
    GameObject& holder = object("LevelUp");
    // Held inactive until Effect is assigned, because the flash is hidden at the moment the
    // enabler wakes.
    holder.setActive(false);
    GameObject& flash = object("Flash");
    Game::Character::OnLevelUpEffectEnabler& enabler = holder.addComponent<Game::Character::OnLevelUpEffectEnabler>();
    enabler.Effect = Ref<GameObject>(&flash);
    holder.setActive(true);
    EXPECT_FALSE(flash.activeSelf()) << "hidden when it wakes";

    interactions->inVehicle = true;
    // The event reaches the enabler both times. Only inVehicle differs, so the flash is held back
    // while driving and is not shown later by itself.
    Game::LevelManager::Instance()->OnLevelUpAction.raise();
    EXPECT_FALSE(flash.activeSelf());
    interactions->inVehicle = false;
    Game::LevelManager::Instance()->OnLevelUpAction.raise();
    EXPECT_TRUE(flash.activeSelf());

    world().destroyNow(holder);
    EXPECT_EQ(Game::LevelManager::Instance()->OnLevelUpAction.count(), 0u) << "unsubscribed";
}

// A controller with a single state, so the animator enters Land as soon as it runs. The behaviour
// is attached by its name in the text, which must match the registered one, or the lookup in the
// test gives null.
const char* const kLanding = R"({"parameters": [], "clips": [{"name": "C", "length": 1, "loop": false}],
  "layers": [{"name": "Base", "stateMachine": {"states": [
    {"name": "Land", "clip": "C", "behaviours": ["Game.PlaySoundTypeOnAnimation"]}]}}]})";

TEST_F(HeroEffects, AnAnimationStatePlaysItsKindOfSoundAtTheAnimatedObjectWhenEntered) {
    object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
    GameObject& templ = object("PointSound");
    templ.addComponent<AudioSource>();
    // The template only serves to make sound objects from, and is switched off so that it does not
    // act as a source itself.
    templ.setActive(false);
    Game::PointSoundManager& sounds = object("Sounds").addComponent<Game::PointSoundManager>();
    sounds.pointSound = Ref<GameObject>(&templ);
    const std::shared_ptr<AudioClip> thud = AudioClip::create("Thud", 0.5f);
    sounds.AudioClips.push_back({"Thud", {}, thud, 1.0f, Game::TypeOfSound::HardLanding});

    GameObject& body = object("Body");
    body.transform().setPosition({4.0f, 0.0f, 2.0f});
    // The behaviour's sound type must be set before Land is entered, so the body stays inactive
    // until then. The frame after activation enters the state.
    body.setActive(false);
    Animator& animator = body.addComponent<Animator>();
    animator.setController(&controller(kLanding));
    Game::PlaySoundTypeOnAnimation* land = animator.behaviour<Game::PlaySoundTypeOnAnimation>();
    ASSERT_NE(land, nullptr);
    land->soundType = Game::TypeOfSound::HardLanding;
    body.setActive(true);
    frame();

    int playing = 0;
    // Searches every source in the world, because the sound plays on an object of its own and not
    // on the body. Exactly one may carry the clip, and it has to sit at the body's position.
    for (AudioSource* s : world().findAll<AudioSource>())
        if (s->isPlaying() && s->clip() == thud) {
            ++playing;
            EXPECT_NEAR(distance(s->transform().position(), {4.0f, 0.0f, 2.0f}), 0.0f, 1e-5f);
        }
    EXPECT_EQ(playing, 1);
}

}  // namespace
