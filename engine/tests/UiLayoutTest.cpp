/*
 * Checks the sizes and places that canvas scaling, layout groups, the grid and the fitters give to
 * rectangles. Tests build objects under the fixture's canvas, set layout properties, run a pass
 * with ui->applyLayout() or frame(), and then compare the result with expectRect or the
 * rectangle's own size. Queries such as sizes and scaleFor are asked directly, without a pass.
 * Screen y grows upwards, so children stacked from the top have falling y values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Texture2D.hpp"
#include "engine/tests/UiFixture.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"
#include "engine/ui/LayoutElement.hpp"

using namespace engine;
using namespace engine::uitestkit;

namespace {

// A rectangle in world space (= screen pixels on an unscaled overlay canvas).
Rect worldRect(GameObject& o) {
    // Corner 0 is the lower left and corner 2 the upper right, so this pair describes the
    // rectangle only while it is not rotated.
    Vec3 c[4];
    rectOf(o).worldCorners(c);
    return Rect::minMax(c[0].x, c[0].y, c[2].x, c[2].y);
}

// Compares within 0.001 to allow for rounding in scales and divisions. The trace names the object,
// since a failure would otherwise point only at these shared lines.
void expectRect(GameObject& o, Rect expected) {
    SCOPED_TRACE(std::string(o.name()));
    const Rect r = worldRect(o);
    EXPECT_NEAR(r.x, expected.x, 1e-3f);
    EXPECT_NEAR(r.y, expected.y, 1e-3f);
    EXPECT_NEAR(r.width, expected.width, 1e-3f);
    EXPECT_NEAR(r.height, expected.height, 1e-3f);
}

class UiLayout : public UiTest {
protected:
    // Base classes are constructed before members, so UiTest is ready when makeCanvas runs here.
    // Each test gets its own canvas.
    GameObject* canvas = &makeCanvas("Canvas");
};

}  // namespace

TEST_F(UiLayout, CanvasScalerFactors) {
    struct Row {
        const char* name;
        ScaleMode mode;
        int width, height;
        float dpi;
        Vec2 reference;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        float expected;
    };
    // For a 1000 x 500 screen and a 500 x 500 reference the width ratio is 2 and the height ratio
    // 1. Match 0 takes the width, match 1 the height, and 0.5 blends their logarithms: 2 to the
    // power 0.5, not the average 1.5. Expand takes the smaller ratio and Shrink the larger. In
    // "half size" both ratios are 0.5, so the match value makes no difference. A dpi of 0 means
    // unknown and gives 1, while 192 gives 2.
    const Row rows[] = {
        {"same as reference",
         ScaleMode::ScaleWithScreenSize,
         1920,
         1080,
         0,
         {1920, 1080},
         ScreenMatchMode::MatchWidthOrHeight,
         0.0f,
         1.0f},
        {"half size",
         ScaleMode::ScaleWithScreenSize,
         1000,
         500,
         0,
         {2000, 1000},
         ScreenMatchMode::MatchWidthOrHeight,
         0.3f,
         0.5f},
        {"match width",
         ScaleMode::ScaleWithScreenSize,
         1000,
         500,
         0,
         {500, 500},
         ScreenMatchMode::MatchWidthOrHeight,
         0.0f,
         2.0f},
        {"match height",
         ScaleMode::ScaleWithScreenSize,
         1000,
         500,
         0,
         {500, 500},
         ScreenMatchMode::MatchWidthOrHeight,
         1.0f,
         1.0f},
        {"log blend",
         ScaleMode::ScaleWithScreenSize,
         1000,
         500,
         0,
         {500, 500},
         ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         std::sqrt(2.0f)},
        {"expand", ScaleMode::ScaleWithScreenSize, 1000, 500, 0, {500, 500}, ScreenMatchMode::Expand, 0.0f, 1.0f},
        {"shrink", ScaleMode::ScaleWithScreenSize, 1000, 500, 0, {500, 500}, ScreenMatchMode::Shrink, 0.0f, 2.0f},
        {"physical, no dpi",
         ScaleMode::ConstantPhysicalSize,
         1000,
         500,
         0,
         {},
         ScreenMatchMode::MatchWidthOrHeight,
         0.0f,
         1.0f},
        {"physical, 192 dpi",
         ScaleMode::ConstantPhysicalSize,
         1000,
         500,
         192,
         {},
         ScreenMatchMode::MatchWidthOrHeight,
         0.0f,
         2.0f},
    };
    CanvasScaler& scaler = canvas->addComponent<CanvasScaler>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        scaler.uiScaleMode = row.mode;
        scaler.referenceResolution = row.reference;
        scaler.screenMatchMode = row.match;
        scaler.matchWidthOrHeight = row.matchWidthOrHeight;
        // scaleFor works from the screen passed in, so each row can try its own size and dpi
        // without touching the fixture's screen or running a layout.
        Screen s;
        s.setResolution(row.width, row.height, true);
        s.setDpi(row.dpi);
        EXPECT_NEAR(scaler.scaleFor(s), row.expected, 1e-5f);
    }

    LogCapture capture;
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // A zero width would be a divisor in the width ratio. The scaler answers with a neutral 1 and
    // a warning instead of an infinite scale.
    scaler.referenceResolution = {0, 600};
    EXPECT_EQ(scaler.scaleFor(ui->screen()), 1.0f);
    EXPECT_TRUE(capture.hasContaining(LogLevel::Warning, "CanvasScaler"));
}

TEST_F(UiLayout, ARootCanvasCoversTheScreenAtItsScale) {
    CanvasScaler& scaler = canvas->addComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {500, 250};  // the 1000 x 500 screen is twice that
    GameObject& box = makeBox(*canvas, "box", 10, 10, 50, 50);
    ui->applyLayout();

    Canvas& c = *canvas->get<Canvas>();
    EXPECT_EQ(c.scaleFactor(), 2.0f);
    EXPECT_EQ(rectOf(*canvas).rect().size(), (Vec2{500, 250}));  // canvas units
    expectRect(*canvas, {0, 0, 1000, 500});
    // Positions scale along with sizes: 10 * 2 = 20 and 50 * 2 = 100. Hit tests take screen
    // pixels, so (15, 15) misses although it would lie inside the box in canvas units.
    expectRect(box, {20, 20, 100, 100});
    EXPECT_EQ(hitName({25, 25}), "box");
    EXPECT_EQ(hitName({15, 15}), "");

    // A new screen size is laid out by the next frame.
    ui->screen().setResolution(2000, 1000, true);
    frame();
    EXPECT_EQ(c.scaleFactor(), 4.0f);
    expectRect(*canvas, {0, 0, 2000, 1000});
    expectRect(box, {40, 40, 200, 200});

    // Without a scaler the canvas's own factor counts; an unusable one is refused.
    world().destroyNow(scaler);
    LogCapture capture;
    c.setManualScaleFactor(0.0f);
    EXPECT_TRUE(capture.hasContaining(LogLevel::Warning, "scale factor must be positive"));
    // A layout after the refusal shows that no zero got through: it would make the canvas size,
    // screen size divided by scale, infinite.
    frame();
    EXPECT_GT(c.scaleFactor(), 0.0f);
    EXPECT_TRUE(std::isfinite(rectOf(*canvas).rect().width));
    // A usable factor is taken up by the next frame: 10 * 0.5 = 5 and 50 * 0.5 = 25.
    c.setManualScaleFactor(0.5f);
    frame();
    expectRect(box, {5, 5, 25, 25});
}

TEST_F(UiLayout, AVerticalGroupStacksChildrenAndSharesTheRestByFlexibleSize) {
    GameObject& group = makeRect(*canvas, "group", 0, 0, 200, 300);
    VerticalLayoutGroup& v = group.addComponent<VerticalLayoutGroup>();
    v.padding = {10, 10, 20, 20};
    v.spacing = 5.0f;
    // Off, so that spare height is shared by the children's own flexible sizes, and c is the only
    // child that asks for any.
    v.childForceExpandHeight = false;
    GameObject& a = makeBox(group, "a", 0, 0, 1, 1);
    a.addComponent<LayoutElement>().preferredHeight = 50;
    GameObject& b = makeBox(group, "b", 0, 0, 1, 1);
    LayoutElement& be = b.addComponent<LayoutElement>();
    be.preferredHeight = 30;
    be.minHeight = 20;
    GameObject& c = makeBox(group, "c", 0, 0, 1, 1);
    LayoutElement& ce = c.addComponent<LayoutElement>();
    ce.preferredHeight = 10;
    ce.flexibleHeight = 1;
    GameObject& skipped = makeBox(group, "skipped", 3, 3, 7, 7);
    skipped.addComponent<LayoutElement>().ignoreLayout = true;

    // Axis 1 is vertical. Padding of 20 + 20 and two gaps of 5 make 50; b's minimum of 20 brings
    // that to 70, and the preferred 50 + 30 + 10 bring it to 140. The child with ignoreLayout adds
    // neither height nor a gap.
    const LayoutSizes s = v.sizes(1);
    EXPECT_EQ(s.min, 70.0f);
    EXPECT_EQ(s.preferred, 140.0f);
    EXPECT_EQ(s.flexible, 1.0f);

    frame();  // the module lays out every frame
    // The group fills from the top: 300 - 20 - 50 = 230 for a, then 230 - 5 - 30 = 195 for b.
    // Widths are 200 less 10 on either side.
    expectRect(a, {10, 230, 180, 50});
    expectRect(b, {10, 195, 180, 30});
    expectRect(c, {10, 20, 180, 170});  // 10 preferred + all 160 left over
    expectRect(skipped, {3, 3, 7, 7});

    // Too little room: sizes go from preferred towards minimum.
    rectOf(group).setSizeDelta({200, 105});  // 35 above the minimum of 70, half-way to 140
    frame();
    // Each child gets its minimum plus half the way to its preferred height: a goes from 0 towards
    // 50 and gets 25, b from 20 towards 30 and gets 25, c from 0 towards 10 and gets 5.
    expectRect(a, {10, 60, 180, 25});
    expectRect(b, {10, 30, 180, 25});
    expectRect(c, {10, 20, 180, 5});
}

TEST_F(UiLayout, AHorizontalGroupAlignsChildrenItDoesNotSize) {
    GameObject& group = makeRect(*canvas, "group", 0, 0, 300, 100);
    HorizontalLayoutGroup& h = group.addComponent<HorizontalLayoutGroup>();
    h.spacing = 10.0f;
    h.childAlignment = TextAnchor::MiddleCenter;
    // With control and forced expansion both off, the children keep their own sizes and the group
    // only places them.
    h.childControlWidth = h.childControlHeight = false;
    h.childForceExpandWidth = h.childForceExpandHeight = false;
    GameObject& a = makeBox(group, "a", 0, 0, 50, 20);
    GameObject& b = makeBox(group, "b", 0, 0, 70, 40);
    GameObject& off = makeBox(group, "off", 0, 0, 500, 500);
    off.setActive(false);  // inactive children take no place

    ui->applyLayout();
    // The row is 50 + 10 + 70 = 130 wide, so it starts at (300 - 130) / 2 = 85 and b follows at 85
    // + 50 + 10 = 145. Each child is centred in height by itself: (100 - 20) / 2 = 40 and (100 -
    // 40) / 2 = 30.
    expectRect(a, {85, 40, 50, 20});
    expectRect(b, {145, 30, 70, 40});
    EXPECT_EQ(h.sizes(0).preferred, 130.0f);
}

TEST_F(UiLayout, AGridFillsRowsFromItsStartCorner) {
    GameObject& grid = makeRect(*canvas, "grid", 0, 0, 320, 300);
    GridLayoutGroup& g = grid.addComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 10};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&makeBox(grid, "cell" + std::to_string(i), 0, 0, 1, 1));

    struct Row {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Corner corner;
        int cell;
        Rect expected;
    };
    using G = GridLayoutGroup;
    // Three columns of 100 with gaps of 10 exactly fill the 320 width, so cell 4 is in the second
    // row and column, at y = 300 - 50 - 60 = 190. With two columns it opens the third row, at 130.
    // From the lower right, cell 0 takes that corner of the block of cells, not of the grid: the
    // two rows stay at the top, so y is 300 - 110 = 190.
    const Row rows[] = {
        {"flexible, first", G::Constraint::Flexible, G::Corner::UpperLeft, 0, {0, 250, 100, 50}},
        {"flexible, second row", G::Constraint::Flexible, G::Corner::UpperLeft, 4, {110, 190, 100, 50}},
        {"two columns", G::Constraint::FixedColumnCount, G::Corner::UpperLeft, 4, {0, 130, 100, 50}},
        {"from the lower right", G::Constraint::Flexible, G::Corner::LowerRight, 0, {220, 190, 100, 50}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g.constraint = row.constraint;
        // Set for every row, yet the flexible rows still come out with three columns: the count
        // matters only under a fixed constraint.
        g.constraintCount = 2;
        g.startCorner = row.corner;
        ui->applyLayout();
        expectRect(*cells[static_cast<std::size_t>(row.cell)], row.expected);
    }

    // Its preferred size: about square when flexible, and a fitter can take it.
    g.constraint = G::Constraint::Flexible;
    g.startCorner = G::Corner::UpperLeft;
    // Three columns need 3 * 100 + 2 * 10 = 320, and two rows need 2 * 50 + 10 = 110.
    EXPECT_EQ(g.sizes(0).preferred, 320.0f);  // ceil(sqrt(5)) = 3 columns
    EXPECT_EQ(g.sizes(1).preferred, 110.0f);  // 2 rows of the 3 that fit across
    ContentSizeFitter& fitter = grid.addComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The fitter's new height must reach the cells in this same pass: the first cell is then at
    // 110 - 50 = 60, not at its old 250.
    ui->applyLayout();
    EXPECT_EQ(rectOf(grid).rect().height, 110.0f);
    expectRect(*cells[0], {0, 60, 100, 50});  // the grid shrank from the top down to its content
}

TEST_F(UiLayout, LayoutElementsOverrideWhatTheGraphicAsks) {
    GameObject& o = makeBox(*canvas, "icon", 0, 0, 10, 10);
    o.get<Image>()->sprite = Sprite::create(std::make_shared<Texture2D>(64, 32));
    EXPECT_EQ(layout::sizesOf(rectOf(o), 0).preferred, 64.0f);
    EXPECT_EQ(layout::sizesOf(rectOf(o), 1).preferred, 32.0f);
    LayoutElement& e = o.addComponent<LayoutElement>();
    e.preferredWidth = 100;
    // No preferred height is set, so the sprite's 32 would stand, but the minimum lifts it to 40.
    e.minHeight = 40;  // preferred is never below min
    EXPECT_EQ(layout::sizesOf(rectOf(o), 0).preferred, 100.0f);
    EXPECT_EQ(layout::sizesOf(rectOf(o), 1).preferred, 40.0f);
    // A disabled element no longer counts, and the sprite's own width is back.
    e.setEnabled(false);
    EXPECT_EQ(layout::sizesOf(rectOf(o), 0).preferred, 64.0f);
}

TEST_F(UiLayout, AnAspectRatioFitterKeepsItsShape) {
    GameObject& parent = makeRect(*canvas, "parent", 0, 0, 300, 300);
    GameObject& child = parent.createChild("child", true);
    AspectRatioFitter& fitter = child.addComponent<AspectRatioFitter>();
    fitter.aspectRatio = 2.0f;

    struct Row {
        AspectRatioFitter::AspectMode mode;
        Vec2 size;
    };
    using M = AspectRatioFitter::AspectMode;
    // With a ratio of 2 in a 300 x 300 parent, fitting is limited by the width, 300 / 2 = 150
    // high, while enveloping must cover the height, 300 * 2 = 600 wide.
    const Row rows[] = {{M::FitInParent, {300, 150}}, {M::EnvelopeParent, {600, 300}}};
    for (const Row& row : rows) {
        fitter.aspectMode = row.mode;
        ui->applyLayout();
        EXPECT_EQ(rectOf(child).rect().size(), row.size);
        EXPECT_EQ(worldRect(child).center(), (Vec2{150, 150}));  // centred in the parent
    }

    fitter.aspectMode = M::WidthControlsHeight;
    // With both anchors on one point, sizeDelta is the size itself. The width of 200 then drives
    // the height, 200 / 4 = 50, and the 10 given below is overwritten.
    rectOf(child).setAnchorMin({0.5f, 0.5f});
    rectOf(child).setAnchorMax({0.5f, 0.5f});
    rectOf(child).setSizeDelta({200, 10});
    fitter.aspectRatio = 4.0f;
    ui->applyLayout();
    EXPECT_EQ(rectOf(child).rect().size(), (Vec2{200, 50}));

    LogCapture capture;
    // A ratio of 0 cannot yield a height, so the last good size stays. Three frames are run to
    // show that the warning does not repeat.
    fitter.aspectRatio = 0.0f;
    frames(3);
    EXPECT_EQ(rectOf(child).rect().size(), (Vec2{200, 50}));
    EXPECT_EQ(capture.count(LogLevel::Warning), 1u);  // said once, not every frame
}
