// The boss controller driven as the boss's animation driver drives it: an
// override controller puts each attack clip into the placeholder slot, "DoAction"
// follows the attack flag, and the clip's key frames start, shoot and end it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/animation/AnimatorNames.hpp"
#include "content/tests/AnimationContentFixture.hpp"
#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/AnimatorOverrideController.hpp"

using namespace content::animator;
using engine::Animator;
namespace param = content::animator::boss::param;

namespace {

class BossAnimator : public animcontent::AnimationContentTest {
protected:
    BossAnimator() : over(&controller(boss::kController)) { over.setName(std::string(boss::kOverrideName)); }

    // The driver's state, written to the animator every frame before it updates.
    struct Driver {
        bool action = false;
        bool die = false;
        float speed = 0.0f;
        std::size_t heard = 0;  // events of the probe already looked at
    };

    Animator& spawn() {
        Animator& a = animated(over, "Boss");
        frame();
        return a;
    }
    // PlayAction: the clip goes into the slot and the attack is under way.
    void playAction(const engine::ClipRef& clip) {
        over.setClip(boss::kActionSlot, clip);
        driver.action = true;
    }
    // The driver is busy while the attack flag is up or the Action state has not played through.
    bool busy(const Animator& a) const {
        const engine::AnimatorStateInfo s = a.currentStateInfo(0);
        return driver.action || (s.isName(boss::state::kAction) && s.normalizedTime < 1.0f);
    }
    // One frame of the boss: parameters, then the animation; EndAction drops the flag.
    void bossFrame(Animator& a) {
        a.setFloat(param::kVelocity, driver.speed);
        a.setBool(param::kDoAction, driver.action);
        a.setBool(param::kDie, driver.die);
        frame();
        const animcontent::EventProbe& probe = probeOf(a);
        for (; driver.heard < probe.heard.size(); ++driver.heard)
            if (probe.heard[driver.heard].method == boss::event::kEndAction) driver.action = false;
    }

    engine::AnimatorOverrideController over;
    Driver driver;
};

}  // namespace

// Each attack plays at full weight from its first frame, so its start, its shot
// and its end are all heard, in order, at their key times; the boss is free
// again right after the end.
TEST_F(BossAnimator, EveryAttackIsHeardWholeAndFreesTheBoss) {
    for (std::string_view path : boss::kAttacks) {
        SCOPED_TRACE(path);
        const engine::ClipRef attack = engine::AnimationClip::load(engine.resources(), path);
        ASSERT_NE(attack, nullptr);
        Animator& a = spawn();
        animcontent::EventProbe& probe = probeOf(a);
        driver = {};
        driver.speed = 3.0f;  // walking when the attack starts
        for (int f = 0; f < 10; ++f) bossFrame(a);
        playAction(attack);
        const float t0 = now();
        bossFrame(a);
        EXPECT_TRUE(plays(a, boss::state::kAction)) << "the attack starts in the update that asks for it";
        EXPECT_FALSE(a.isInTransition(0));
        int frames = 1;
        while (busy(a) && frames < 500) {
            bossFrame(a);
            ++frames;
        }
        ASSERT_EQ(probe.methods(), (std::vector<std::string>{"StartAction", "Action", "EndAction"}));
        for (std::size_t i = 0; i < probe.heard.size(); ++i) {
            SCOPED_TRACE(probe.heard[i].method);
            EXPECT_NEAR(probe.heard[i].clipWeight, 1.0f, 1e-5f) << "heard at full weight";
            EXPECT_NEAR(probe.heard[i].at - t0, kStep + attack->events[i].time, kStep + 1e-4f);
        }
        EXPECT_LT(frames * kStep, attack->length + 0.3f) << "never left busy";
        EXPECT_EQ(a.currentClips(0).front().clip, attack);
        for (int f = 0; f < 15; ++f) bossFrame(a);
        EXPECT_TRUE(plays(a, boss::state::kLocomotion));
        world().destroyNow(a.gameObject());
    }
}

// Attacks asked for one after the other each shoot once, even when the next
// is asked for while the last one is still blending out.
TEST_F(BossAnimator, BackToBackAttacksEachShootOnce) {
    const engine::ClipRef smash = engine::AnimationClip::load(engine.resources(), boss::attack::kSmash);
    const engine::ClipRef rocket = engine::AnimationClip::load(engine.resources(), boss::attack::kRocket);
    Animator& a = spawn();
    animcontent::EventProbe& probe = probeOf(a);
    int attacks = 0;
    for (int f = 0; f < 600 && attacks < 4; ++f) {
        if (!busy(a)) playAction(++attacks % 2 ? smash : rocket);
        bossFrame(a);
    }
    for (int f = 0; f < 150 && busy(a); ++f) bossFrame(a);
    EXPECT_EQ(attacks, 4);
    EXPECT_EQ(probe.count("Action"), 4);
    EXPECT_EQ(probe.count("EndAction"), 4);
    EXPECT_FALSE(busy(a));
}

// Without an attack in the slot, the placeholder keys the same frames: the
// boss is never left busy by a missing replacement.
TEST_F(BossAnimator, ThePlaceholderAloneStillEndsTheAttack) {
    Animator& a = spawn();
    driver.action = true;
    int frames = 0;
    while (busy(a) && frames < 200) {
        bossFrame(a);
        ++frames;
    }
    EXPECT_EQ(probeOf(a).methods(), (std::vector<std::string>{"StartAction", "Action", "EndAction"}));
    EXPECT_LT(frames * kStep, 1.3f);
}

TEST_F(BossAnimator, TheBossDiesFromLocomotionOrInTheMiddleOfAnAttack) {
    for (bool attacking : {false, true}) {
        SCOPED_TRACE(attacking ? "attacking" : "walking");
        Animator& a = spawn();
        driver = {};
        driver.speed = 5.0f;
        if (attacking) playAction(engine::AnimationClip::load(engine.resources(), boss::attack::kLaserRing));
        for (int f = 0; f < 20; ++f) bossFrame(a);
        driver.die = true;
        int f = 0;
        while (!plays(a, "Die") && f < 20) {
            bossFrame(a);
            ++f;
        }
        EXPECT_LE(f, 12) << "a 0.2 s blend";
        for (int k = 0; k < 200; ++k) bossFrame(a);
        EXPECT_TRUE(plays(a, "Die")) << "the dead stay dead";
        world().destroyNow(a.gameObject());
    }
}
