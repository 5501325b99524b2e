/*
 * Drives the Animation component, which plays clips by name without a controller, and checks the
 * head's height, the play state and the fired events after fixed steps. The worm helper builds an
 * object with two child bones, gives the player an idle and an attack clip, and activates the
 * object last. Idle holds the head at 1 and Attack lifts it from 3 to 5 in half a second, so the
 * height shows which clip has weight and how far it has come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.hpp"
#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/scene/Transform.hpp"

namespace AnimLegacyProbe {

std::vector<std::string> g_calls;

class Worm : public engine::Behaviour {
    ENGINE_TYPE(Worm)
    void Bite() { g_calls.push_back("Bite"); }
};

}  // namespace AnimLegacyProbe

ENGINE_REGISTER_TYPE(AnimLegacyProbe::Worm, "AnimLegacyProbe.Worm", engine::Behaviour) {
    t.method("Bite", &AnimLegacyProbe::Worm::Bite);
}

using namespace engine;
using AnimLegacyProbe::g_calls;

namespace {

ClipRef clip(const std::string& json) { return AnimationClip::fromText(json, "Legacy.json"); }

class AnimLegacy : public testkit::AnimationTest {
protected:
    AnimLegacy() {
        g_calls.clear();
        idle = clip(R"({"name": "Idle", "length": 1, "loop": true,
                       "bones": [{"path": "Head", "position": {"y": [[0, 1], [1, 1]]}}]})");
        // The event at 0.25 lies between two steps of 0.1 s, so it is the third step that passes
        // it.
        attack = clip(R"({"name": "Attack", "length": 0.5, "events": [{"time": 0.25, "method": "Bite"}],
                         "bones": [{"path": "Head", "position": {"y": [[0, 3], [0.5, 5]]}}]})");
    }

    // A worm whose head the clips move; `Idle` is its default clip.
    Animation& worm(bool playAutomatically = true) {
        GameObject& o = object("Worm");
        head = &o.createChild("Head").transform();
        tail = &o.createChild("Tail").transform();
        o.addComponent<AnimLegacyProbe::Worm>();
        // The object stays inactive while the player is set up. Activating it enables the player,
        // which may then start its default clip, so the flag and the clip have to be in place by
        // that time.
        o.setActive(false);
        Animation& player = o.addComponent<Animation>();
        player.playAutomatically = playAutomatically;
        // The default clip counts among the playable ones, which is why clipCount is 2 after a
        // single addClip.
        player.setClip(idle);
        player.addClip(attack);
        o.setActive(true);
        return player;
    }

    ClipRef idle, attack;
    Transform* head = nullptr;
    Transform* tail = nullptr;
};

}  // namespace

TEST_F(AnimLegacy, TheDefaultClipPlaysWhenEnabledAndAClipThatEndsStopsInItsLastPose) {
    Animation& player = worm();
    EXPECT_TRUE(player.isPlaying("Idle"));
    EXPECT_EQ(player.clipCount(), 2);
    frame(0.1f);
    EXPECT_EQ(head->localPosition().y, 1.0f);

    EXPECT_TRUE(player.play("Attack"));
    EXPECT_FALSE(player.isPlaying("Idle"));
    // Attack stands at 0.2 s, so the head is at 3 + 4 * 0.2 = 3.8 and the event is still ahead.
    frames(2, 0.1f);
    EXPECT_NEAR(head->localPosition().y, 3.8f, 1e-5f);
    EXPECT_TRUE(g_calls.empty());
    frame(0.1f);
    EXPECT_EQ(g_calls, std::vector<std::string>{"Bite"});
    // Three more steps would make 0.6 s, past the clip's 0.5 s.
    frames(3, 0.1f);
    EXPECT_FALSE(player.isPlaying()) << "a clip that does not loop stops at its end";
    EXPECT_NEAR(head->localPosition().y, 5.0f, 1e-5f) << "and leaves its last pose";
    frames(3, 0.1f);
    EXPECT_NEAR(head->localPosition().y, 5.0f, 1e-5f);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_TRUE(tail->localPosition() == Vec3::zero()) << "bones no clip moves are left alone";
}

TEST_F(AnimLegacy, PlayingTheClipThatPlaysGoesOnAndStopEndsIt) {
    Animation& player = worm();
    frames(3, 0.1f);
    player.play("Idle");
    EXPECT_NEAR(player.state("Idle")->time, 0.3f, 1e-5f) << "no restart";
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    // A height that neither clip gives: a stopped player that still wrote its bones would replace
    // it in the next frame.
    head->setLocalPosition({0.0f, 9.0f, 0.0f});
    frame(0.1f);
    EXPECT_EQ(head->localPosition().y, 9.0f);
    EXPECT_FALSE(player.play("Crawl"));
    EXPECT_TRUE(
        log.has(LogLevel::Warning, "The animation state Crawl could not be played because it couldn't be found!"));
}

TEST_F(AnimLegacy, ACrossFadeMovesTheWeightOverItsLength) {
    Animation& player = worm();
    frame(0.1f);
    ASSERT_TRUE(player.crossFade("Attack", 0.4f));
    // Checks only the first three steps, because the fourth completes the 0.4 s fade and stops
    // Idle.
    for (int f = 1; f <= 3; ++f) {
        frame(0.1f);
        const float w = 0.25f * static_cast<float>(f);
        // Attack climbs 4 units a second from 3. In frame 1 w is 0.25 and attackY is 3.4, so the
        // head stands at 1 * 0.75 + 3.4 * 0.25 = 1.6.
        const float attackY = 3.0f + 4.0f * 0.1f * static_cast<float>(f);
        EXPECT_NEAR(player.state("Attack")->weight, w, 1e-5f);
        EXPECT_NEAR(player.state("Idle")->weight, 1.0f - w, 1e-5f);
        EXPECT_NEAR(head->localPosition().y, 1.0f * (1.0f - w) + attackY * w, 1e-4f) << "frame " << f;
    }
    frame(0.1f);
    EXPECT_FALSE(player.isPlaying("Idle")) << "faded out: stopped";
    EXPECT_TRUE(player.isPlaying("Attack"));
}

TEST_F(AnimLegacy, ADisabledPlayerHoldsStill) {
    Animation& player = worm(false);
    EXPECT_FALSE(player.isPlaying()) << "not started automatically";
    player.play("Attack");
    player.setEnabled(false);
    frames(5, 0.1f);
    EXPECT_EQ(player.state("Attack")->time, 0.0f);
    EXPECT_TRUE(g_calls.empty());
    player.setEnabled(true);
    // The 0.5 s spent disabled are not made up: the clip starts from 0, and three steps bring it
    // to 0.3, past the event once.
    frames(3, 0.1f);
    EXPECT_EQ(g_calls, std::vector<std::string>{"Bite"});
    // Disabling and enabling again must leave the player registered once, not twice.
    EXPECT_EQ(engine.module<AnimationSystem>()->clipPlayerCount(), 1u);
}
