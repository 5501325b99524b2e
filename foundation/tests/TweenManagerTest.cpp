/*
 * Drives the TweenManager shortcuts through an engine stepped by hand and checks values, durations
 * and callbacks at chosen frames. A shortcut starts a tween or sequence on its target and hands
 * back a handle, and the tween then moves on only as frames run. Forms with a start value write it
 * before the first frame, which is why many checks come straight after the call. Frames of 0.25 s
 * serve for exact durations, and frames of 0.02 s for the short animations whose middle matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/common/TweenManager.hpp"

using engine::Vec2;
using engine::Vec3;
using KX_Library::Common::TweenManager;

namespace {

// Steps time for the tests. The durations checked in quarter seconds rely on those steps adding up
// without rounding, so a tween of 2 s ends in frame 8 and not in frame 9.
class TweenShortcuts : public engine::testkit::EngineTest {
protected:
    // Quarter seconds add up exactly in 32-bit floats.
    void quarterSeconds(int n) { frames(n, 0.25f); }

    // Frames of 0.25 s until the tween ends; -1 when it outlives `limit` frames.
    int quartersUntilDone(const engine::Tween& t, int limit = 100) {
        // The frame runs before the check, so the result is the number of the frame that ended the
        // tween, counted from 1.
        for (int i = 1; i <= limit; ++i) {
            frame(0.25f);
            if (!t.isActive()) return i;
        }
        // No expected count is negative, so a tween that never ends fails the comparison instead
        // of hanging the test.
        return -1;
    }
    engine::Transform& transformOf(const std::string& name) { return object(name).transform(); }
};

}  // namespace

// The second access must give the same object, not a fresh load of the asset.
TEST_F(TweenShortcuts, TheSettingsAssetLoadsOnceAndTheRunnerIsSetUp) {
    TweenManager* first = TweenManager::Ins();
    ASSERT_NE(first, nullptr) << "resources/TweenManager.json ships with the game";
    EXPECT_EQ(TweenManager::Ins(), first);
    EXPECT_EQ(first->name(), TweenManager::AssetName);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// The engine is built by hand here because the resources folder has to be chosen before it starts.
// The two direct calls report one error each and TweenDelay adds the third, so a failed load is
// tried again and not remembered.
TEST(TweenShortcutsWithoutAsset, AMissingAssetIsReportedAtEveryAccessAndTheShortcutsStillWork) {
    engine::EngineOptions options;
    options.resourcesFolder = std::filesystem::temp_directory_path() / "tween-manager-no-resources";
    engine::Engine host(std::move(options));
    // Capture begins after the engine is up, so the count covers only what the test itself causes.
    engine::LogCapture log;
    EXPECT_EQ(TweenManager::Ins(), nullptr);
    EXPECT_EQ(TweenManager::Ins(), nullptr);
    bool fired = false;
    TweenManager::TweenDelay(0.5f, [&] { fired = true; });
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 3u) << "each access reports it";
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "resources/TweenManager.json"));
    // Three frames make 0.75 s, enough for the delay of 0.5 s.
    host.runFrames(3, 0.25f);
    EXPECT_TRUE(fired);
}

// Both delays last 24 quarters. The real-time one ends during the pause, while the scaled one has
// gained nothing from it and still needs its full 24 once the scale is back at 1.
TEST_F(TweenShortcuts, AScaledDelayHoldsAtTimeScaleZeroAndARealTimeOneDoesNot) {
    bool scaled = false, real = false;
    TweenManager::TweenDelay(6.0f, [&] { scaled = true; });
    TweenManager::TweenDelay(
        6.0f, [&] { real = true; }, true);
    time().setScale(0.0f);
    quarterSeconds(23);
    EXPECT_FALSE(real);
    quarterSeconds(1);
    EXPECT_TRUE(real) << "after 6 s of real time";
    EXPECT_FALSE(scaled);
    time().setScale(1.0f);
    quarterSeconds(23);
    EXPECT_FALSE(scaled);
    quarterSeconds(1);
    EXPECT_TRUE(scaled);
}

TEST_F(TweenShortcuts, VelocityFormsLastDistanceOverSpeed) {
    engine::GameObject& o = scene->createObject("Bar", true);
    engine::Image& image = o.addComponent<engine::Image>();
    image.setFillAmount(0.2f);
    engine::Transform& scaled = transformOf("Scaled");
    engine::Camera& camera = object("Camera").addComponent<engine::Camera>();
    camera.orthographicSize = 5.0f;
    struct Case {
        const char* name;
        engine::Tween tween;
        int quarters;
    };
    // The tweens all start here, before the first frame, and so share one timeline. The int and
    // float forms get an empty callback and must still run to their end.
    Case cases[] = {
        {"fill 0.2 -> 0.8 at 0.3 per second", TweenManager::TweenFillImageVelocity(image, 0.8f, 0.3f), 8},
        {"scale from 2 to 1 at 0.5", TweenManager::TweenScaleVelocity(scaled, 2.0f, 1.0f, 0.5f), 8},
        {"orthographic size 5 -> 6 at 1", TweenManager::TweenOrthoCameraSizeVelocity(camera, 6.0f, 1.0f), 4},
        {"int 10 -> 0 at 5 per second", TweenManager::TweenIntVelocity(10, 0, 5.0f, {}), 8},
        {"float 1 -> 4 at 2 per second", TweenManager::TweenFloatVelocity(1.0f, 4.0f, 2.0f, {}), 6},
    };
    EXPECT_EQ(scaled.localScale(), (Vec3{2, 2, 2})) << "the start form sets the start at once";
    std::vector<int> lasted;
    // Twelve quarters leave room past the longest case of 8, so a tween that is too slow is seen
    // late and not missed.
    for (int q = 1; q <= 12; ++q) {
        frame(0.25f);
        for (Case& c : cases)
            if (c.quarters > 0 && !c.tween.isActive()) {
                EXPECT_EQ(q, c.quarters) << c.name;
                // Zero marks the case as done: it is not compared again in later frames, and the
                // loop below finds those that never ended.
                c.quarters = 0;
            }
    }
    for (const Case& c : cases) EXPECT_EQ(c.quarters, 0) << c.name << " never ended";
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.8f);
    EXPECT_EQ(scaled.localScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(camera.orthographicSize, 6.0f);
}

// The last argument picks the space for both the distance and the target. In the parent's space 4
// units at 2 per second take 2 s or 8 quarters; in the world 6 units take 3 s or 12 quarters.
TEST_F(TweenShortcuts, MoveVelocityMeasuresInTheSpaceAsked) {
    engine::Transform& parent = transformOf("Parent");
    parent.setPosition({10, 0, 0});
    engine::Transform& child = transformOf("Child");
    child.setParent(&parent, false);
    child.setLocalPosition({0, 0, 0});  // world (10, 0, 0)
    // Target (4, 0, 0): 4 away in the parent's space, 6 away in the world's.
    engine::Tween local = TweenManager::TweenMoveVelocity(child, Vec3{4, 0, 0}, 2.0f, true);
    EXPECT_EQ(quartersUntilDone(local), 8);
    EXPECT_EQ(child.localPosition(), (Vec3{4, 0, 0}));
    // Back to the start, so that the second run again begins at world x = 10.
    child.setLocalPosition({0, 0, 0});
    engine::Tween world = TweenManager::TweenMoveVelocity(child, Vec3{4, 0, 0}, 2.0f, false);
    EXPECT_EQ(quartersUntilDone(world), 12);
    EXPECT_EQ(child.position(), (Vec3{4, 0, 0}));
}

// No frame runs before the first group of checks, so they see only the start values. The other
// axes and colour channels hold distinct numbers, so a shortcut that overwrote one of them would
// show.
TEST_F(TweenShortcuts, StartFormsSetOnlyTheNamedPartAtOnce) {
    engine::Transform& t = transformOf("T");
    t.setLocalScale({3, 4, 5});
    TweenManager::TweenScaleY(t, 0.5f, 2.0f, 1.0f);
    EXPECT_EQ(t.localScale(), (Vec3{3, 0.5f, 5}));
    t.setLocalPosition({1, 2, 3});
    // From -1 to 5 is 6 units, so this one also lasts 1 s and ends with the longest of the others.
    TweenManager::TweenMoveVelocityX(t, -1.0f, 5.0f, 6.0f);  // 6 units at 6 per second
    EXPECT_EQ(t.localPosition(), (Vec3{-1, 2, 3}));

    engine::GameObject& panel = scene->createObject("Panel", true);
    // The cast is unchecked and holds only if the panel was created with a RectTransform.
    auto& rect = static_cast<engine::RectTransform&>(panel.transform());
    rect.setAnchoredPosition({7, 8});
    TweenManager::TweenMoveAnchorTimeY(rect, -3.0f, 0.0f, 1.0f);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{7, -3}));
    engine::Image& image = panel.addComponent<engine::Image>();
    image.setColor({0.1f, 0.2f, 0.3f, 1.0f});
    TweenManager::TweenChangeAlphaImage(image, 0.25f, 1.0f, 1.0f);
    EXPECT_EQ(image.color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));
    engine::SpriteRenderer& sprite = object("Sprite").addComponent<engine::SpriteRenderer>();
    sprite.color = {1, 0, 0, 1};
    TweenManager::TweenChangeAlphaSpriteRend(sprite, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(sprite.color, (engine::Color{1, 0, 0, 0.5f}));
    engine::CanvasGroup& group = panel.addComponent<engine::CanvasGroup>();
    TweenManager::TweenChangeAlphaCanvasGroup(group, 0.0f, 1.0f, 0.5f);
    EXPECT_EQ(group.alpha(), 0.0f);
    // One second covers the longest tween of the group; the canvas group's fade of 0.5 s has long
    // ended and must keep its end value.
    quarterSeconds(4);
    EXPECT_FLOAT_EQ(t.localScale().y, 2.0f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(image.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

TEST_F(TweenShortcuts, SpriteColourRunsEveryChannelTogether) {
    engine::SpriteRenderer& sprite = object("Sprite").addComponent<engine::SpriteRenderer>();
    engine::Tween t = TweenManager::TweenColorSpriteRend(sprite, {0, 0, 0, 1}, {1, 0.5f, 0, 0}, 1.0f);
    // With a linear ease, half the time means half the way: red 0 to 1 reads 0.5, green 0 to 0.5
    // reads 0.25, and alpha falls from 1 to 0.5.
    t.setEase(engine::Ease::Linear);
    quarterSeconds(2);
    EXPECT_NEAR(sprite.color.r, 0.5f, 1e-6f);
    EXPECT_NEAR(sprite.color.g, 0.25f, 1e-6f);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-6f);
    quarterSeconds(2);
    EXPECT_EQ(sprite.color, (engine::Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenShortcuts, TextIsTypedInOverItsTimeOrItsLetters) {
    engine::GameObject& o = scene->createObject("Label", true);
    engine::Text& text = o.addComponent<engine::Text>();
    // The last argument is the time per letter, not a speed. The tags count as letters too: 15 for
    // the opening one, 4 for abcd and 8 for the closing one. Six quarters make only 1.5 s of the
    // 1.6875 s needed.
    engine::Tween t = TweenManager::TweenRunTextVelocity(text, "<color=#ff0000>abcd</color>", 0.0625f);
    // 27 UTF-16 units at 1/16 s each: 27/16 s, done in the seventh quarter.
    EXPECT_EQ(quartersUntilDone(t), 7);
    EXPECT_EQ(text.text, "<color=#ff0000>abcd</color>");
    EXPECT_EQ(text.visibleText(), "abcd");
}

TEST_F(TweenShortcuts, KilledTweensStopWhereTheyAreWithoutTheirCompletion) {
    engine::Transform& t = transformOf("T");
    bool completed = false;
    // Eight units in 2 s are 4 per second, so the kill after 0.5 s leaves x at 2. The 2 s that
    // follow would have finished the move had it gone on.
    engine::Tween move = TweenManager::TweenMoveTime(t, Vec3{0, 0, 0}, Vec3{8, 0, 0}, 2.0f);
    move.setEase(engine::Ease::Linear).onComplete([&] { completed = true; });
    quarterSeconds(2);
    TweenManager::KillTween(move);
    TweenManager::KillTween(move);  // already killed
    TweenManager::KillTween({});    // empty handle
    quarterSeconds(8);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);

    bool a = false, b = false;
    TweenManager::TweenDelay(0.5f, [&] { a = true; });
    TweenManager::TweenDelay(
        0.5f, [&] { b = true; }, true);
    // Must reach the scaled and the real-time delay alike; the second that follows is twice the
    // time either needed.
    TweenManager::KillAllTween();
    quarterSeconds(4);
    EXPECT_FALSE(a || b);
}

TEST_F(TweenShortcuts, ScaleConfirmCallsBackOnceAfterThreeTenthsOfASecond) {
    engine::Transform& t = transformOf("Button");
    int calls = 0;
    TweenManager::ScaleConfirm(t, [&] { ++calls; });
    // Fourteen frames stay below 0.3 s, so the callback must still be waiting while the scale is
    // already above 1. The later frames check that it does not fire again.
    frames(14, 0.02f);  // 0.28 s
    EXPECT_EQ(calls, 0);
    EXPECT_GT(t.localScale().x, 1.0f);
    frames(3, 0.02f);  // 0.34 s: the second step ends within a frame of 0.3 s
    EXPECT_EQ(calls, 1);
    frames(20, 0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));

    engine::Transform& plain = transformOf("Plain");
    // The callback is optional; without one the scale still returns to 1.
    TweenManager::ScaleConfirm(plain);
    quarterSeconds(2);
    EXPECT_EQ(plain.localScale(), (Vec3{1, 1, 1}));
}

// Starting the fall has to kill the show on the same transform, or two tweens would write its
// scale in turn. The killed show must not report completion either.
TEST_F(TweenShortcuts, FallToGroundStopsAShowWhereItIsAndSquashesFromThere) {
    engine::Transform& t = transformOf("Coin");
    bool showCompleted = false;
    engine::Tween show = TweenManager::ScaleToShow(t);
    show.onComplete([&] { showCompleted = true; });
    EXPECT_EQ(t.localScale(), (Vec3{0, 0, 0}));
    // A tenth of a second puts the show between its ends; the assertions below guard this, since
    // at 0 or 1 the later comparisons would prove little.
    frames(5, 0.02f);
    const Vec3 midway = t.localScale();
    ASSERT_GT(midway.x, 0.0f);
    ASSERT_LT(midway.x, 1.0f);
    TweenManager::FallToGroundAnim(t);
    EXPECT_FALSE(show.isActive());
    EXPECT_EQ(t.localScale(), midway) << "the squash starts from where the show stopped";
    frames(3, 0.02f);
    EXPECT_GT(t.localScale().x, midway.x) << "on its way to (1.1, 0.9, 1)";
    // With the 3 frames before, the fall has had 0.46 s to squash and settle.
    frames(20, 0.02f);
    EXPECT_FALSE(showCompleted);
    EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenShortcuts, ShowAndHideOvershootAndSettle) {
    engine::Transform& shown = transformOf("Shown");
    engine::Transform& hidden = transformOf("Hidden");
    TweenManager::ScaleToShow(shown);
    TweenManager::ScaleToHide(hidden);
    EXPECT_EQ(hidden.localScale(), (Vec3{1, 1, 1}));
    // The overshoot is gone by the time the tweens end, so the largest scale has to be collected
    // frame by frame.
    float mostShown = 0.0f, mostHidden = 0.0f;
    for (int i = 0; i < 20; ++i) {
        frame(0.02f);
        mostShown = std::max(mostShown, shown.localScale().x);
        mostHidden = std::max(mostHidden, hidden.localScale().x);
    }
    EXPECT_GT(mostShown, 1.0f) << "back-out overshoots the end";
    EXPECT_GT(mostHidden, 1.0f) << "back-in first pulls back past the start";
    EXPECT_EQ(shown.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(hidden.localScale(), (Vec3{0, 0, 0}));
}

// The checks fall at 0.1 s, 0.3 s and 0.42 s: out to one side, across to the other, and back at
// rest. The wide tolerance at the turns allows for a frame landing just beside them.
TEST_F(TweenShortcuts, ShakeFailTurnsOutAndBackInFourTenthsOfASecond) {
    engine::Transform& t = transformOf("Field");
    engine::Sequence s = TweenManager::ShakeFail(t);
    frames(5, 0.02f);
    const float z = t.localEulerAngles().z;
    EXPECT_NEAR(z, 15.0f, 0.5f) << "first to +15 degrees";
    frames(10, 0.02f);
    // Euler angles are read back from 0 to 360, so -15 degrees appears as 345.
    EXPECT_NEAR(t.localEulerAngles().z, 345.0f, 0.5f) << "then to -15";
    frames(6, 0.02f);
    EXPECT_FALSE(s.isActive());
    EXPECT_NEAR(t.localEulerAngles().z, 0.0f, 1e-3f);
}

// The parent is raised by 10 so that world and local targets differ: read as a local position, (4,
// 0, 0) would land at world y = 10 instead of 0.
TEST_F(TweenShortcuts, JumpToLandsOnTheWorldPositionAfterHalfASecond) {
    engine::Transform& parent = transformOf("Parent");
    parent.setPosition({0, 10, 0});
    engine::Transform& t = transformOf("Hero");
    t.setParent(&parent, false);
    engine::Sequence s = TweenManager::JumpTo(t, Vec3{4, 0, 0});
    // Lower than any height in the jump, so the first frame replaces it.
    float highest = -1e9f;
    // Up to 26 frames, or 0.52 s, give the jump of 0.5 s one frame to spare.
    for (int i = 0; i < 26 && s.isActive(); ++i) {
        frame(0.02f);
        highest = std::max(highest, t.position().y);
    }
    EXPECT_FALSE(s.isActive());
    EXPECT_GT(highest, 10.0f) << "an arc above the start";
    EXPECT_NEAR(t.position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 0.0f, 1e-4f);
}

TEST_F(TweenShortcuts, ValueTweensReportEveryUpdateAndEasedValuesFollowTheirEase) {
    std::vector<int> ints;
    // The callback gets the value after each frame but not the start value, so 0 is absent from
    // the list. Setting the ease after the call still counts, since no frame has run yet.
    TweenManager::TweenIntTime(0, 4, 1.0f, [&](int v) { ints.push_back(v); }).setEase(engine::Ease::Linear);
    quarterSeconds(4);
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(TweenManager::TweenEasedValue(10.0f, 20.0f, 0.5f, engine::Ease::Linear), 15.0f);
    // Out-quad is 1 - (1 - t)², so t = 0.5 gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(TweenManager::TweenEasedValue(0.0f, 1.0f, 0.5f, engine::Ease::OutQuad), 0.75f);
    EXPECT_FLOAT_EQ(TweenManager::TweenEasedValue(0.0f, 1.0f, 2.0f, engine::Ease::Linear), 1.0f) << "clamped";
}
