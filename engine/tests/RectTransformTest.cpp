/*
 * Compares laid-out rectangles with numbers worked out by hand, in the pixels of a 200 x 100
 * canvas. A rect's size is its anchor span times the parent's size, plus the size delta. Its pivot
 * sits at the anchored position, counted from the point that the pivot picks between the two
 * anchors. The tests set these inputs on children of the canvas and read back the local rect, the
 * positions and the world corners, without asking for a layout pass in between. Later ones change
 * a parent, pivot, anchor or rotation and check which values stay and which follow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quat.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"

using namespace engine;

namespace {

::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    return testkit::nearVec(actual, expected, tolerance);
}

::testing::AssertionResult near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    return testkit::nearVec(actual, expected, tolerance);
}

::testing::AssertionResult sameRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    // Width and height are compared as such, not the far edges, so an error in position does not
    // count again as one in size.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.width - expected.width) <= tolerance &&
        std::fabs(actual.height - expected.height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                         << actual.height << ") differs from (" << expected.x << ", " << expected.y
                                         << ", " << expected.width << ", " << expected.height << ")";
}

// The cast is unchecked, so the object must have been created with the rect flag set to true.
RectTransform& rectOf(GameObject& o) { return static_cast<RectTransform&>(o.transform()); }

// A 200 x 100 canvas at the root whose lower-left corner is the world origin
// (pivot (0, 0)), so world corners of its children read as canvas pixels.
class RectTransformLayout : public testkit::EngineTest {
protected:
    // Runs while the fixture is being constructed, before any SetUp, so the base class must
    // already have provided the scene by then.
    RectTransformLayout() : canvas(rectOf(object("Canvas", true))) {
        canvas.setPivot({0, 0});
        canvas.setAnchoredPosition({0, 0});
        canvas.setSizeDelta({200, 100});
    }

    GameObject& object(std::string name, bool rect) { return scene->createObject(std::move(name), rect); }
    RectTransform& child(RectTransform& parent, std::string name) {
        // Passes true for the rect flag, which is what the cast in rectOf relies on.
        return rectOf(parent.gameObject().createChild(std::move(name), true));
    }
    // Wraps the array so that the four corners can be returned by value.
    struct Corners {
        Vec3 v[4];
    };
    // The order is lower-left, upper-left, upper-right, lower-right. Indices 0 and 2 are therefore
    // opposite corners, and many tests check just those two.
    static Corners corners(const RectTransform& r) {
        Corners c;
        r.worldCorners(c.v);
        return c;
    }

    RectTransform& canvas;
};

TEST_F(RectTransformLayout, ARootRectIsItsSizeDeltaAtItsAnchoredPosition) {
    EXPECT_TRUE(sameRect(canvas.rect(), {0, 0, 200, 100}));
    EXPECT_TRUE(near(canvas.localPosition(), {0, 0, 0}));
    // With no parent rect there is no anchor point to add, so the anchored position becomes the
    // local position directly.
    canvas.setAnchoredPosition({100, 50});
    EXPECT_TRUE(near(canvas.localPosition(), {100, 50, 0}));
}

TEST_F(RectTransformLayout, StretchedChildWithOffsetsFillsTheParentInsideItsMargins) {
    RectTransform& panel = child(canvas, "Panel");
    panel.setAnchorMin({0, 0});
    panel.setAnchorMax({1, 1});
    // Margins: 10 left, 20 bottom, 30 right, 5 top.
    panel.setOffsetMin({10, 20});
    // Offsets run from the matching anchor to the edge, so a margin on the right or top is
    // negative.
    panel.setOffsetMax({-30, -5});

    EXPECT_TRUE(near(panel.offsetMin(), {10, 20}));
    EXPECT_TRUE(near(panel.offsetMax(), {-30, -5}));
    // The size delta is offsetMax - offsetMin: -30 - 10 = -40 and -5 - 20 = -25. Added to the 200
    // x 100 anchor span, it gives the 160 x 75 size below.
    EXPECT_TRUE(near(panel.sizeDelta(), {-40, -25}));
    // The pivot's place between the two offsets: 10 + 0.5 * -40 = -10 and 20 + 0.5 * -25 = 7.5.
    EXPECT_TRUE(near(panel.anchoredPosition(), {-10, 7.5f}));
    // The rect is measured from its own pivot, so its corner is -pivot * size = (-80, -37.5).
    EXPECT_TRUE(sameRect(panel.rect(), {-80, -37.5f, 160, 75}));
    // The centre pivot picks the canvas centre (100, 50) between the anchors; adding (-10, 7.5)
    // gives (90, 57.5).
    EXPECT_TRUE(near(panel.localPosition(), {90, 57.5f, 0}));

    const Corners c = corners(panel);
    EXPECT_TRUE(near(c.v[0], {10, 20, 0}));
    EXPECT_TRUE(near(c.v[1], {10, 95, 0}));
    EXPECT_TRUE(near(c.v[2], {170, 95, 0}));
    EXPECT_TRUE(near(c.v[3], {170, 20, 0}));
}

TEST_F(RectTransformLayout, OffsetSettersMoveOneEdgeAndKeepTheOther) {
    RectTransform& r = child(canvas, "R");  // centred, 100 x 100 by default
    r.setPivot({0.25f, 0.75f});
    r.setAnchoredPosition({0, 0});
    // offsetMin = -sizeDelta * pivot, offsetMax = sizeDelta * (1 - pivot)
    EXPECT_TRUE(near(r.offsetMin(), {-25, -75}));
    EXPECT_TRUE(near(r.offsetMax(), {75, 25}));

    // Holding the other edge means rewriting both size and position: the width becomes 75 - -5 =
    // 80 and the anchored x becomes -5 + 0.25 * 80 = 15. In y, the height is 35 and the position
    // -10 + 0.75 * 35 = 16.25.
    r.setOffsetMin({-5, -10});
    EXPECT_TRUE(near(r.offsetMin(), {-5, -10}));
    EXPECT_TRUE(near(r.offsetMax(), {75, 25})) << "the upper-right edge stays";
    EXPECT_TRUE(near(r.sizeDelta(), {80, 35}));
    EXPECT_TRUE(near(r.anchoredPosition(), {15, 16.25f}));

    r.setOffsetMax({40, 0});
    EXPECT_TRUE(near(r.offsetMin(), {-5, -10})) << "the lower-left edge stays";
    EXPECT_TRUE(near(r.offsetMax(), {40, 0}));
    EXPECT_TRUE(near(r.sizeDelta(), {45, 10}));

    // World corners are the anchor point (100, 50) plus the offsets.
    const Corners c = corners(r);
    EXPECT_TRUE(near(c.v[0], {95, 40, 0}));
    EXPECT_TRUE(near(c.v[2], {140, 50, 0}));
}

// One row holds five inputs and two expected results. In "stretched across" the anchors span the
// width alone, so the size is 200 - 20 = 180 by 30, and the position is (100, 50) + (0, 10).
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec3 localPosition;
    // Relative to the rect's own pivot, not to the canvas, so x and y are zero or negative in this
    // table.
    Rect rect;
};

// Inside the 200 x 100 canvas (its rect (0, 0, 200, 100)).
const LayoutCase kLayoutCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {50, 20}, {110, 55, 0}, {-25, -10, 50, 20}},
    {"centred, pivot lower-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 5}, {50, 20}, {110, 55, 0}, {0, 0, 50, 20}},
    {"centred, pivot upper-right",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {1, 1},
     {10, 5},
     {50, 20},
     {110, 55, 0},
     {-50, -20, 50, 20}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30}, {5, 5, 0}, {0, 0, 30, 30}},
    {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 30}, {195, 95, 0}, {-30, -30, 30, 30}},
    {"stretched, pivot lower-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {-40, -20}, {0, 0, 0}, {0, 0, 160, 80}},
    {"stretched, pivot upper-right", {0, 0}, {1, 1}, {1, 1}, {0, 0}, {-40, -20}, {200, 100, 0}, {-160, -80, 160, 80}},
    {"stretched across", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {-20, 30}, {100, 60, 0}, {-90, -15, 180, 30}},
};

TEST_F(RectTransformLayout, AnchorsPivotAndSizeLayOutTheRect) {
    for (const LayoutCase& lc : kLayoutCases) {
        SCOPED_TRACE(lc.what);
        // The children pile up as siblings under one canvas; a sibling must have no influence on
        // the layout.
        RectTransform& r = child(canvas, lc.what);
        // All five inputs are set, so no row depends on the defaults of a new rect.
        r.setAnchorMin(lc.anchorMin);
        r.setAnchorMax(lc.anchorMax);
        r.setPivot(lc.pivot);
        r.setAnchoredPosition(lc.anchoredPosition);
        r.setSizeDelta(lc.sizeDelta);
        EXPECT_TRUE(near(r.localPosition(), lc.localPosition));
        EXPECT_TRUE(sameRect(r.rect(), lc.rect));
        EXPECT_TRUE(near(r.position(), lc.localPosition)) << "the canvas sits at the origin";
        const Corners c = corners(r);
        // Plain addition is enough because nothing here is rotated or scaled.
        EXPECT_TRUE(near(c.v[0], lc.localPosition + Vec3{lc.rect.x, lc.rect.y, 0}));
        EXPECT_TRUE(near(c.v[2], lc.localPosition + Vec3{lc.rect.xMax(), lc.rect.yMax(), 0}));
    }
}

TEST_F(RectTransformLayout, ChangingThePivotMovesTheRectAroundAFixedAnchoredPosition) {
    RectTransform& r = child(canvas, "R");
    r.setAnchoredPosition({10, 5});
    r.setSizeDelta({50, 20});
    // The pivot point stays at (100, 50) + (10, 5) = (110, 55) throughout, and the corner lies
    // pivot * size below it: 110 - 25 = 85, then 110 - 0, then 110 - 50 = 60.
    EXPECT_TRUE(near(corners(r).v[0], {85, 45, 0}));
    r.setPivot({0, 0});
    EXPECT_TRUE(near(r.anchoredPosition(), {10, 5}));
    EXPECT_TRUE(near(corners(r).v[0], {110, 55, 0}));
    r.setPivot({1, 1});
    EXPECT_TRUE(near(corners(r).v[0], {60, 35, 0}));
}

TEST_F(RectTransformLayout, LocalPositionAndAnchoredPositionFollowEachOther) {
    RectTransform& r = child(canvas, "R");  // anchor point (100, 50)
    // The anchored position is solved back from the local one: (120, 70) - (100, 50) = (20, 20).
    // It has no z, so depth is held by the local position.
    r.setLocalPosition({120, 70, 3});
    EXPECT_TRUE(near(r.anchoredPosition(), {20, 20}));
    EXPECT_TRUE(near(r.localPosition(), {120, 70, 3})) << "depth kept";

    // World writes and translations go through the local position too.
    canvas.setAnchoredPosition({100, 0});
    EXPECT_TRUE(near(r.position(), {220, 70, 3}));
    // The canvas now starts at x = 100, so world 150 is local 50, and subtracting the anchor
    // point's 100 gives anchored x = -50.
    r.setPosition({150, 60, 0});
    EXPECT_TRUE(near(r.localPosition(), {50, 60, 0}));
    EXPECT_TRUE(near(r.anchoredPosition(), {-50, 10}));
    r.translate({5, -5, 0}, Space::World);
    EXPECT_TRUE(near(r.anchoredPosition(), {-45, 5}));

    r.setAnchoredPosition({1, 2});
    EXPECT_TRUE(near(r.localPosition(), {101, 52, 0}));

    // Moving the anchors keeps the anchored position and moves the object.
    r.setAnchorMin({0, 0});
    // The anchor point goes from the canvas centre (100, 50) to its corner (0, 0), so the local
    // position falls from (101, 52) to (1, 2).
    r.setAnchorMax({0, 0});
    EXPECT_TRUE(near(r.anchoredPosition(), {1, 2}));
    EXPECT_TRUE(near(r.localPosition(), {1, 2, 0}));
}

TEST_F(RectTransformLayout, ChildrenFollowAParentResizeAllTheWayDown) {
    RectTransform& panel = child(canvas, "Panel");
    panel.setAnchorMin({0, 0});
    panel.setAnchorMax({1, 1});
    panel.setOffsetMin({10, 20});
    panel.setOffsetMax({-30, -5});
    // A badge in the panel's upper-right corner.
    RectTransform& badge = child(panel, "Badge");
    // Equal anchors span nothing, so the size is just the size delta. With the pivot also at (1,
    // 1), the badge's upper-right corner lands exactly on the panel's.
    badge.setAnchorMin({1, 1});
    badge.setAnchorMax({1, 1});
    badge.setPivot({1, 1});
    badge.setSizeDelta({20, 10});
    badge.setAnchoredPosition({0, 0});
    EXPECT_TRUE(near(corners(badge).v[2], {170, 95, 0}));

    // Only the canvas is touched, yet the grandchild must follow: the panel grows to 400 - 40 =
    // 360 by 300 - 25 = 275, and the badge's corner moves to 400 - 30 = 370 by 300 - 5 = 295.
    canvas.setSizeDelta({400, 300});
    EXPECT_TRUE(sameRect(panel.rect(), {-180, -137.5f, 360, 275}));
    const Corners p = corners(panel);
    EXPECT_TRUE(near(p.v[0], {10, 20, 0}));
    EXPECT_TRUE(near(p.v[2], {370, 295, 0}));
    EXPECT_TRUE(near(panel.offsetMin(), {10, 20})) << "offsets are relative to the anchors and stay";
    const Corners b = corners(badge);
    EXPECT_TRUE(near(b.v[2], {370, 295, 0}));
    EXPECT_TRUE(near(b.v[0], {350, 285, 0}));

    // A pivot change of the parent moves its rect, and the children with it.
    canvas.setPivot({0.5f, 0.5f});
    // The canvas rect now starts at (-200, -150), so the panel's margins (10, 20) put its corner
    // at (-190, -130).
    EXPECT_TRUE(near(corners(panel).v[0], {-190, -130, 0}));
    EXPECT_TRUE(near(corners(badge).v[2], {170, 145, 0}));
}

TEST_F(RectTransformLayout, WorldCornersRunBottomLeftTopLeftTopRightBottomRight) {
    RectTransform& r = child(canvas, "R");
    r.setSizeDelta({40, 20});  // centred at (100, 50)
    Corners c = corners(r);
    EXPECT_TRUE(near(c.v[0], {80, 40, 0}));
    EXPECT_TRUE(near(c.v[1], {80, 60, 0}));
    EXPECT_TRUE(near(c.v[2], {120, 60, 0}));
    EXPECT_TRUE(near(c.v[3], {120, 40, 0}));

    // Turned half a turn about y and stretched in x: the local lower-left is now on the world right.
    r.setLocalRotation(Quat::angleAxis(180, Vec3::up()));
    r.setLocalScale({2, 1, 1});
    c = corners(r);
    EXPECT_TRUE(near(c.v[0], {140, 40, 0}));
    EXPECT_TRUE(near(c.v[1], {140, 60, 0}));
    EXPECT_TRUE(near(c.v[2], {60, 60, 0}));
    EXPECT_TRUE(near(c.v[3], {60, 40, 0}));
}

TEST_F(RectTransformLayout, ReparentingWithoutTheWorldPoseKeepsTheLayoutValues) {
    RectTransform& other = rectOf(object("Other", true));
    other.setPivot({0, 0});
    other.setAnchoredPosition({1000, 0});
    other.setSizeDelta({400, 300});

    RectTransform& item = child(canvas, "Item");
    item.setAnchoredPosition({10, 5});
    item.setSizeDelta({20, 20});

    // As a pool does: the anchored position stands, laid out in the new parent.
    item.setParent(&other, false);
    EXPECT_TRUE(near(item.anchoredPosition(), {10, 5}));
    // The same anchored (10, 5) now counts from the new parent's centre (200, 150), and the
    // parent's own x of 1000 is added for the world position.
    EXPECT_TRUE(near(item.localPosition(), {210, 155, 0}));
    EXPECT_TRUE(near(item.position(), {1210, 155, 0}));

    // Keeping the world pose rewrites the anchored position instead.
    item.setParent(&canvas, true);
    EXPECT_TRUE(near(item.position(), {1210, 155, 0}));
    EXPECT_TRUE(near(item.localPosition(), {1210, 155, 0}));
    // The canvas lies at the origin, so local equals world, and the anchored position is that
    // minus the anchor point: 1210 - 100 = 1110 and 155 - 50 = 105.
    EXPECT_TRUE(near(item.anchoredPosition(), {1110, 105}));
}

TEST_F(RectTransformLayout, ARectUnderAPlainTransformLaysOutAtTheParentsOrigin) {
    GameObject& plain = object("Plain", false);
    plain.transform().setPosition({5, 6, 7});
    RectTransform& r = rectOf(plain.createChild("R", true));
    r.setAnchorMin({0, 0});
    // The parent has no rect, so the stretched anchors span nothing: the size stays 30 x 40 and
    // the anchored position counts from the parent's origin, giving world (5 + 1, 6 + 2, 7).
    r.setAnchorMax({1, 1});
    r.setAnchoredPosition({1, 2});
    r.setSizeDelta({30, 40});
    EXPECT_TRUE(sameRect(r.rect(), {-15, -20, 30, 40}));
    EXPECT_TRUE(near(r.localPosition(), {1, 2, 0}));
    EXPECT_TRUE(near(r.position(), {6, 8, 7}));
}

}  // namespace
