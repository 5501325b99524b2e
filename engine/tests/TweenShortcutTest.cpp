/*
 * Drives the tween shortcut functions on real scene components and checks the properties they
 * write after a known stretch of simulated time. The tests share a fixture that supplies the
 * engine, its scene and its log; they start tweens, advance frames of fixed length and compare the
 * results with eased values worked out by hand. Several blocks let one tween finish before the
 * next takes its start value from what was left behind.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Curve.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

// Time goes by in whole frames: run(0.35f) asks for 0.35 / 0.05 = 7 of them, and rounding to
// nearest keeps a quotient of 6.9999 from losing one.
class TweenShortcuts : public testkit::EngineTest {
protected:
    Tweens& tweens() { return engine.tweens(); }
    // Runs frames of 0.05 s until `seconds` have passed.
    void run(float seconds) { frames(static_cast<int>(std::lround(seconds / 0.05f)), 0.05f); }
    // The flag makes the object's transform a RectTransform, which the downcast in the first test
    // depends on.
    GameObject& ui(const std::string& name) { return scene->createObject(name, true); }
};

void expectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(TweenShortcuts, WidgetPropertiesFollowTheEase) {
    GameObject& o = ui("widget");
    Image& image = o.addComponent<Image>();
    image.setColor(Color(1, 1, 1, 1));

    tweenImageFill(tweens(), image, 0.0f, 1.0f);  // out-quad by default: 0.75 of the way at half time
    tweenGraphicColor(tweens(), image, Color(0, 0, 0, 1), 1.0f).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(image.fillAmount(), 0.25f, 1e-5f);
    EXPECT_NEAR(image.color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(image.color().a, 1.0f, 1e-5f);
    run(0.5f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    EXPECT_EQ(image.color(), Color(0, 0, 0, 1));

    // Alpha only: the colour's other channels keep changing under it.
    tweenGraphicAlpha(tweens(), image, 0.0f, 1.0f).setEase(Ease::InQuad);
    run(0.5f);
    // Passing the current alpha back in leaves the running tween's channel as it was; only green
    // changes, from 0 to 1.
    image.setColor(Color(0, 1, 0, image.alpha()));
    run(0.25f);
    EXPECT_NEAR(image.alpha(), 1.0f - 0.5625f, 1e-5f);
    EXPECT_EQ(image.color().g, 1.0f);

    // Sprites and cameras of the render model.
    SpriteRenderer& sprite = object("sprite").addComponent<SpriteRenderer>();
    sprite.color = Color(1, 0, 0, 1);
    Camera& camera = object("map camera").addComponent<Camera>();
    camera.orthographicSize = 10.0f;
    tweenSpriteAlpha(tweens(), sprite, 0.0f, 1.0f).setEase(Ease::Linear);
    tweenOrthographicSize(tweens(), camera, 30.0f, 1.0f).setEase(Ease::Linear);
    run(0.25f);
    EXPECT_NEAR(sprite.color.a, 0.75f, 1e-5f);
    EXPECT_EQ(sprite.color.r, 1.0f);
    EXPECT_NEAR(camera.orthographicSize, 15.0f, 1e-4f);
    // Finishes the alpha tween at 0, so the colour tween starts from (1, 0, 0, 0) and halfway red,
    // blue and alpha all read 0.5.
    run(0.75f);
    tweenSpriteColor(tweens(), sprite, Color(0, 0, 1, 1), 1.0f).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_EQ(sprite.color, Color(0.5f, 0, 0.5f, 0.5f));

    RectTransform& rect = static_cast<RectTransform&>(o.transform());
    rect.setSizeDelta({100, 50});
    rect.setAnchoredPosition({10, 20});
    tweenSizeDeltaY(tweens(), rect, 150.0f, 1.0f).setEase(Ease::Linear);
    tweenAnchoredPositionX(tweens(), rect, 30.0f, 1.0f).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(rect.sizeDelta().y, 100.0f, 1e-4f);
    EXPECT_EQ(rect.sizeDelta().x, 100.0f);
    EXPECT_NEAR(rect.anchoredPosition().x, 20.0f, 1e-4f);
    EXPECT_EQ(rect.anchoredPosition().y, 20.0f);
}

TEST_F(TweenShortcuts, TypingKeepsRichTags) {
    Text& text = ui("label").addComponent<Text>();
    text.text = "old";
    const std::string line = "<color=#ff0000>Hello</color> you";  // 9 visible characters
    // Tags cost no typing time: 0.9 s over 9 characters is one per 0.1 s, the space included.
    Tween t = tweenTypeText(tweens(), text, line, 0.9f);
    EXPECT_EQ(text.text, "old");  // nothing before the tween starts
    run(0.35f);                   // floor(9 * 0.35 / 0.9) = 3
    // A word cut off inside a tag pair still gets its closing tag, so the partial text stays well
    // formed.
    EXPECT_EQ(text.text, "<color=#ff0000>Hel</color>");
    run(0.3f);  // 6: the space
    EXPECT_EQ(text.text, "<color=#ff0000>Hello</color> ");
    run(0.3f);
    EXPECT_EQ(text.text, line);
    EXPECT_FALSE(t.isActive());

    // Length is counted in UTF-16 units rather than bytes: the first string has 6 bytes but 5
    // units.
    EXPECT_FLOAT_EQ(typingDuration("h\xC3\xA9llo", 0.1f), 0.5f);       // é is one unit
    EXPECT_FLOAT_EQ(typingDuration("\xF0\x9F\x98\x80!", 0.1f), 0.3f);  // the emoji is two
    EXPECT_EQ(typingDuration("abc", -1.0f), 0.0f);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "seconds per letter"));
}

TEST_F(TweenShortcuts, TransformsScaleMoveAndJump) {
    GameObject& parent = object("parent");
    // Offsetting the parent makes world and local coordinates differ by 10, so a mix-up of the two
    // shows.
    parent.transform().setPosition({10, 0, 0});
    GameObject& child = parent.createChild("child");
    Transform& t = child.transform();

    tweenScale(tweens(), t, 2.0f, 1.0f);
    tweenMove(tweens(), t, {20, 0, 0}, 1.0f, false).setEase(Ease::Linear);  // world space
    run(0.5f);
    // The scale keeps the default out-quad, so halfway from 1 to 2 it stands at 1.75, while the
    // linear move is at 15 in world space, 5 under the parent.
    expectVec(t.localScale(), {1.75f, 1.75f, 1.75f});
    expectVec(t.position(), {15, 0, 0});
    expectVec(t.localPosition(), {5, 0, 0});
    run(0.5f);

    // One axis: y set by someone else meanwhile stays.
    tweenMoveX(tweens(), t, 0.0f, 1.0f).setEase(Ease::Linear);  // local x from 10 to 0
    run(0.5f);
    t.setLocalPosition({t.localPosition().x, 7, 0});
    run(0.25f);
    expectVec(t.localPosition(), {2.5f, 7, 0});
    run(0.25f);

    // Two jumps of height 3 along x, the path eased linearly.
    t.setLocalPosition({0, 0, 0});
    // Two jumps share the one second, 0.5 s each, so samples every 0.25 s hit a peak, a landing, a
    // peak and the final landing. The coordinates are local to the parent.
    Sequence jump = tweenJump(tweens(), t, {4, 0, 0}, 3.0f, 2, 1.0f, true, false, Ease::Linear);
    EXPECT_TRUE(jump.isActive());
    const Vec3 expected[] = {{1, 3, 0}, {2, 0, 0}, {3, 3, 0}, {4, 0, 0}};
    for (const Vec3& e : expected) {
        run(0.25f);
        expectVec(t.localPosition(), e, 1e-3f);
    }
    EXPECT_FALSE(jump.isActive());
}

TEST_F(TweenShortcuts, RotationModes) {
    Transform& t = object("spinner").transform();

    // From 350 to 10 the short way is 20 degrees forward, so halfway the angle is 0; deltaAngle is
    // used because 0 may also read as nearly 360.
    t.setLocalEulerAngles({0, 0, 350});
    tweenRotate(tweens(), t, {0, 0, 10}, 1.0f, RotateMode::Fast).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(mathf::deltaAngle(t.localEulerAngles().z, 0.0f), 0.0f, 1e-3f);  // through 0, not 180
    run(0.5f);

    t.setLocalEulerAngles({0, 0, 0});
    // The full 720 degrees are turned: 0.25 s gives 180 and 0.35 s gives 252. A shortest-path turn
    // to 720 would not move at all.
    tweenRotate(tweens(), t, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).setEase(Ease::Linear);
    run(0.25f);
    EXPECT_NEAR(t.localEulerAngles().y, 180.0f, 1e-3f);
    run(0.1f);
    EXPECT_NEAR(t.localEulerAngles().y, 252.0f, 1e-3f);  // the long way, still turning
    run(0.65f);

    // Adding a roll about the world's forward axis or about the object's own.
    for (RotateMode mode : {RotateMode::WorldAxisAdd, RotateMode::LocalAxisAdd}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Starting from a quarter turn makes the order of multiplication matter; from no rotation
        // both modes would give the same result.
        const Quat start = Quat::fromEuler(0, 90, 0);
        t.setLocalRotation(start);
        tweenRotate(tweens(), t, {0, 0, 90}, 1.0f, mode).setEase(Ease::Linear);
        run(0.5f);
        const Quat half = Quat::fromEuler(0, 0, 45);
        EXPECT_TRUE(t.localRotation() == (mode == RotateMode::WorldAxisAdd ? half * start : start * half));
        run(0.5f);
    }
    // About the world axis the object ends up turned about its own right axis instead.
    EXPECT_FALSE(Quat::fromEuler(0, 0, 90) * Quat::fromEuler(0, 90, 0) ==
                 Quat::fromEuler(0, 90, 0) * Quat::fromEuler(0, 0, 90));
}

TEST_F(TweenShortcuts, AShakeFadesOutAndReturnsHome) {
    Transform& t = object("camera").transform();
    t.setLocalPosition({5, 5, 5});
    Tween shake = tweenShake(tweens(), t, 1.0f, 2.0f, 10);  // ten moves of 0.1 s
    for (int k = 1; k <= 9; ++k) {
        // Two frames of 0.05 s play one move, so each reading falls at the end of a move: 2 away
        // after the first, 0.4 after the ninth.
        frames(2, 0.05f);
        const float offset = (t.localPosition() - Vec3{5, 5, 5}).magnitude();
        // The k-th point lies 2 * (11 - k) / 10 away: the moves shrink to nothing.
        EXPECT_NEAR(offset, 2.0f * static_cast<float>(11 - k) / 10.0f, 1e-3f) << "move " << k;
    }
    frames(2, 0.05f);
    EXPECT_FALSE(shake.isActive());
    EXPECT_EQ(t.localPosition(), (Vec3{5, 5, 5}));

    tweenShake(tweens(), t, 0.5f, Vec3{3, 3, 0}, 10, 90.0f, true, false);
    for (int i = 0; i < 9; ++i) {
        frame(0.05f);
        const Vec3 p = t.localPosition();
        EXPECT_EQ(p.x, std::round(p.x));  // snapped to whole units
        EXPECT_EQ(p.z, 5.0f);             // no strength along z
        EXPECT_LE(std::fabs(p.x - 5.0f), 3.0f);
    }
}

TEST_F(TweenShortcuts, PlainValuesAndCurves) {
    std::vector<int> ints;
    tweenInt(tweens(), 0, 10, 1.0f, [&](int v) { ints.push_back(v); }).setEase(Ease::Linear);
    frames(4, 0.25f);
    EXPECT_EQ(ints, (std::vector<int>{2, 5, 8, 10}));  // 2.5 rounds to 2, 7.5 to 8 (half to even)

    int last = 0;
    // The distance between these ends does not fit an int, and a float cannot hold INT_MAX
    // exactly, so reaching it shows the arithmetic is done in something wider.
    tweenInt(tweens(), INT_MIN, INT_MAX, 1.0f, [&](int v) { last = v; });
    Tween quiet = tweenInt(tweens(), 0, 5, 0.5f, {});  // an empty onUpdate is skipped
    std::vector<float> floats;
    tweenFloat(tweens(), 1.0f, 3.0f, 1.0f, [&](float v) { floats.push_back(v); }).setEase(Ease::Linear);
    frames(4, 0.25f);
    EXPECT_EQ(last, INT_MAX);
    EXPECT_FALSE(quiet.isActive());
    ASSERT_EQ(floats.size(), 4u);
    EXPECT_FLOAT_EQ(floats[1], 2.0f);

    // An ease curve that gets there in half the time, with flat tangents.
    const Curve early({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    // A quarter of the time is the middle of the first segment; with flat tangents at both ends
    // the curve is at 0.5 there, hence 15.
    EXPECT_FLOAT_EQ(easedValue(10.0f, 20.0f, 0.25f, early), 15.0f);
    // Fractions past 1 are held at the end, and the next check shows NaN read as the start.
    EXPECT_FLOAT_EQ(easedValue(10.0f, 20.0f, 7.0f, early), 20.0f);
    EXPECT_FLOAT_EQ(easedValue(10.0f, 20.0f, std::nanf(""), early), 10.0f);
    floats.clear();
    Tween shaped = tweenFloat(tweens(), 0.0f, 10.0f, 1.0f, [&](float v) { floats.push_back(v); });
    shaped.setEase(early);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(floats[0], 5.0f);
    EXPECT_FLOAT_EQ(floats[1], 10.0f);
    // Only the shape changes, not the elapsed time: at 0.75 s linear gives 7.5, so the value drops
    // back from the 10 the curve had reached.
    shaped.setEase(Ease::Linear);  // a named ease replaces the curve
    frame(0.25f);
    EXPECT_FLOAT_EQ(floats[2], 7.5f);

    EXPECT_FLOAT_EQ(durationForSpeed(-4.0f, 2.0f), 2.0f);
    EXPECT_EQ(durationForSpeed(4.0f, 0.0f), 0.0f);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "speed must be positive"));
}

TEST_F(TweenShortcuts, RealTimeTweensRunWhileTheGameIsPausedAndDieWithTheirObject) {
    GameObject& o = ui("meter");
    Image& scaled = o.addComponent<Image>();
    GameObject& other = ui("other");
    Image& real = other.addComponent<Image>();
    tweenImageFill(tweens(), scaled, 0.0f, 1.0f).setEase(Ease::Linear);
    tweenImageFill(tweens(), real, 0.0f, 1.0f, true).setEase(Ease::Linear);
    time().setScale(0.0f);
    run(0.5f);
    EXPECT_EQ(scaled.fillAmount(), 1.0f);
    EXPECT_NEAR(real.fillAmount(), 0.5f, 1e-4f);

    // Real time again, since scaled time is still stopped. The fill tween on this object is also
    // unfinished, so two tweens lose their target at once.
    Tween t = tweenScale(tweens(), other.transform(), 3.0f, 1.0f, true);
    world().destroy(other);
    run(0.5f);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Exception), 0u);
}
