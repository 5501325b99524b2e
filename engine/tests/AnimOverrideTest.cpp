/*
 * Checks that an override controller swaps single clips of a base controller while the base's
 * states, transitions and parameters stay in use. The clips differ in length, event and bones, so
 * the tests can tell from state info, g_calls and the fist's height which one plays. Replacements
 * are made before play, during play and through two levels of overrides. The last test also takes
 * away the base or the middle controller and expects the animator to report no controller and play
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimatorOverrideController.hpp"
#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/scene/Transform.hpp"

namespace AnimOverrideProbe {

std::vector<std::string> g_calls;

class Boss : public engine::Behaviour {
    ENGINE_TYPE(Boss)
    void Action() { g_calls.push_back("Action"); }
    // Heard when the placeholder plays, as Action is when the replacement does, so the list tells
    // which clip ran.
    void Dummy() { g_calls.push_back("Dummy"); }
};

}  // namespace AnimOverrideProbe

ENGINE_REGISTER_TYPE(AnimOverrideProbe::Boss, "AnimOverrideProbe.Boss", engine::Behaviour) {
    t.method("Action", &AnimOverrideProbe::Boss::Action).method("Dummy", &AnimOverrideProbe::Boss::Dummy);
}

using namespace engine;
using AnimOverrideProbe::g_calls;

namespace {

// The state "Action" plays a placeholder clip that each attack replaces.
const char* const kBoss = R"({"parameters": [{"name": "DoAction", "type": "bool"}],
  "clips": [{"name": "Walk", "length": 1, "loop": true},
            {"name": "DummyAction", "length": 1, "events": [{"time": 0.5, "method": "Dummy"}]}],
  "layers": [{"name": "Base", "stateMachine": {"states": [
    {"name": "Locomotion", "clip": "Walk", "transitions": [{"to": "Action", "duration": 0,
      "conditions": [{"parameter": "DoAction", "mode": "If"}]}]},
    {"name": "Action", "clip": "DummyAction"}]}}]})";

// Twice as long as the placeholder, with its event at 1 s and a fist that rises 2 units a second,
// so length, event and pose each show that it has taken over.
ClipRef smash() {
    return AnimationClip::fromText(R"({"name": "Smash", "length": 2, "events": [{"time": 1, "method": "Action"}],
        "bones": [{"path": "Fist", "position": {"y": [[0, 0], [2, 4]]}}]})",
                                   "Smash.json");
}

class AnimOverride : public testkit::AnimationTest {
protected:
    AnimOverride() { g_calls.clear(); }
};

}  // namespace

TEST_F(AnimOverride, AnOverrideSlotPlaysTheReplacementClipInTheBasesState) {
    AnimatorController& base = controller(kBoss);
    // The override points at the base and hands out that same object as its definition, so the
    // base has to outlive the use made of it here.
    AnimatorOverrideController over(&base);
    over.setName("OverridedAnimator");
    EXPECT_EQ(over.definition(), &base);
    const ClipRef attack = smash();
    ASSERT_TRUE(over.setClip("DummyAction", attack));
    EXPECT_EQ(over.overrideOf("DummyAction"), attack);
    EXPECT_EQ(over.overrideOf("Walk"), nullptr);

    Animator& boss = animated(over, "Boss");
    boss.gameObject().addComponent<AnimOverrideProbe::Boss>();
    GameObject& fist = boss.gameObject().createChild("Fist");
    boss.rebind();  // bones made after the controller was set are found by a rebind
    // A second animator on the bare base shows that a replacement stays within the override and
    // does not change the shared clips.
    Animator& plain = animated(base, "Plain");
    plain.gameObject().addComponent<AnimOverrideProbe::Boss>();
    EXPECT_EQ(boss.controller(), &over);
    EXPECT_EQ(boss.controller()->name(), "OverridedAnimator");

    boss.setBool("DoAction", true);
    plain.setBool("DoAction", true);
    // This frame takes the transition, which has no duration, and enters Action at time 0. The 1.5
    // s are counted from the next frame on.
    frame(0.25f);
    ASSERT_TRUE(boss.currentStateInfo(0).isName("Action"));
    frames(6, 0.25f);  // 1.5 s into the action
    const std::vector<AnimatorClipInfo> clips = boss.currentClips(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip, attack);
    EXPECT_EQ(boss.currentStateInfo(0).length, 2.0f);
    // 1.5 s of a 2 s clip is 0.75, which puts the fist at 4 * 0.75 = 3.
    EXPECT_NEAR(boss.currentStateInfo(0).normalizedTime, 0.75f, 1e-5f);
    EXPECT_NEAR(fist.transform().localPosition().y, 3.0f, 1e-5f) << "the replacement's bones are bound too";
    // The boss heard its attack's key frame; the plain animator its placeholder's.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Dummy", "Action"}));
    EXPECT_EQ(plain.currentStateInfo(0).length, 1.0f);
}

TEST_F(AnimOverride, AReplacementMadeWhileTheStatePlaysTakesOverAtTheNextUpdate) {
    AnimatorController& base = controller(kBoss);
    AnimatorOverrideController over(&base);
    Animator& boss = animated(over);
    boss.setBool("DoAction", true);
    // The first frame enters the state and the other two advance it.
    frames(3, 0.1f);  // 0.2 s into the placeholder
    EXPECT_EQ(boss.currentStateInfo(0).length, 1.0f);
    // The state keeps its normalized time, not its seconds: 0.2 of the one-second clip becomes 0.2
    // of the two-second one, which is 0.4 s into it.
    over.setClip("DummyAction", smash());
    frame(0.1f);
    EXPECT_EQ(boss.currentStateInfo(0).length, 2.0f);
    EXPECT_NEAR(boss.currentStateInfo(0).normalizedTime, 0.25f, 1e-5f) << "the state goes on: 0.2 + 0.1 / 2";
    over.setClip("DummyAction", nullptr);
    frame(0.1f);
    EXPECT_EQ(boss.currentStateInfo(0).length, 1.0f) << "a null clip gives the base's back";
}

TEST_F(AnimOverride, AnUnknownSlotOrAMissingBaseChangesNothingHarmful) {
    AnimatorController& base = controller(kBoss);
    // Held by pointer so that it can be destroyed later, while another override and an animator
    // still refer to it.
    auto over = std::make_unique<AnimatorOverrideController>(&base);
    EXPECT_FALSE(over->setClip("Roar", smash()));
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "the controller has no clip 'Roar' to override"));
    // There is one entry for each of the base's two clips, replaced or not, and the refused name
    // adds none.
    EXPECT_EQ(over->overrides().size(), 2u);

    AnimatorOverrideController orphan;
    EXPECT_EQ(orphan.definition(), nullptr);
    // The animator is given a controller object, yet reports none, because without a base there is
    // no definition to play.
    Animator& a = animated(orphan);
    EXPECT_FALSE(a.hasController());
    EXPECT_FALSE(a.isInitialized());
    frame();  // plays nothing, without complaint
    EXPECT_FALSE(a.currentStateInfo(0).valid());

    // An override of an override sees both replacements.
    AnimatorOverrideController outer(over.get());
    const ClipRef walk = AnimationClip::fromText(R"({"name": "Walk2", "length": 3})", "Walk2.json");
    // Set after the outer override was built: it has to see later changes in the one beneath it,
    // not only those present at its construction.
    over->setClip("DummyAction", smash());
    outer.setClip("Walk", walk);
    // Slot numbers are taken from the base and hold through both levels.
    EXPECT_EQ(outer.clip(base.slotIndex("Walk")), walk);
    EXPECT_EQ(outer.clip(base.slotIndex("DummyAction"))->name, "Smash");
    // The overridden controller going away leaves its animators with nothing to play.
    Animator& b = animated(outer, "Outer");
    // The outer override and the base both still exist, but the link between them is gone, so no
    // definition can be reached.
    over.reset();
    EXPECT_FALSE(b.hasController());
    frame();
    EXPECT_EQ(b.layerCount(), 0);
}
