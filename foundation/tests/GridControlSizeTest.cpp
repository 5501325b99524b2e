/*
 * Tests how GridControlSize places its active children and sizes itself. Across the rows or
 * columns an item is placed by its anchors, as a fraction of the parent's size; along the growing
 * direction by an anchored position in units. Each test sets the fields and the viewport size,
 * adds items and calls ResetAllItems, which does the layout anew, before it reads the results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/screen/GridControlSize.hpp"

using engine::Vec2;
using engine::testkit::nearVec;
using KX_Library::Common::GridControlSize;

namespace {

// The cast is unchecked, so it fits only objects created with `true` as last argument, which gives
// them a RectTransform.
engine::RectTransform& rectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

class GridControlSizeTest : public engine::testkit::EngineTest {
protected:
    GridControlSizeTest() {
        parent = &object("Content");
        engine::GameObject& mainParent = scene->createObject("Viewport", true);
        viewport = &rectOf(mainParent);
        gridObject = &scene->createObject("Grid", true);
        grid = &gridObject->addComponent<GridControlSize>();
        grid->mainParent = engine::Ref<engine::RectTransform>(*viewport);
    }
    std::vector<engine::RectTransform*> addItems(int count) {
        std::vector<engine::RectTransform*> items;
        for (int i = 0; i < count; ++i) items.push_back(&rectOf(gridObject->createChild("Item", true)));
        return items;
    }
    engine::RectTransform& own() { return rectOf(*gridObject); }

    engine::GameObject* parent = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::GameObject* gridObject = nullptr;
    GridControlSize* grid = nullptr;
};

TEST_F(GridControlSizeTest, VerticalRowsCentreAnIncompleteLastRow) {
    grid->isVertical = true;
    grid->numberOfItemInRow = 3;
    grid->isAlignmentCenter = true;
    grid->marginAnchor = 0.05f;
    grid->widthItem = 60;
    grid->heightItem = 50;
    grid->spaceOfRow = 10;
    grid->widthOfContent = 100;
    grid->topDistance = 5;
    grid->botDistance = 7;
    viewport->setSizeDelta({400, 300});
    std::vector<engine::RectTransform*> items = addItems(4);
    // The insertion moves the last two items to indexes 3 and 4, so `active` below leaves out
    // index 2.
    items.insert(items.begin() + 2, &rectOf(gridObject->createChild("Hidden", true)));
    items[2]->gameObject().setActive(false);  // skipped, no order number

    grid->ResetAllItems();
    EXPECT_EQ(own().pivot(), (Vec2{0.5f, 1}));
    EXPECT_EQ(own().anchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(own().anchorMax(), (Vec2{1, 1}));
    EXPECT_EQ(grid->lastRow, 1);
    EXPECT_NEAR(grid->anchorsLeft, 0.15f, 1e-6f);  // 0.05 + 30 / (400 - 100)
    // The step spreads three items between equal margins: (1 - 2 x 0.15) / 2 = 0.35. The last row
    // has one item and two free places, so it shifts by one step: 0.15 + 0.35 = 0.5.
    EXPECT_NEAR(grid->anchorsSpace, 0.35f, 1e-6f);
    EXPECT_NEAR(grid->anchorsLeftLastRow, 0.5f, 1e-6f);

    const float xs[] = {0.15f, 0.5f, 0.85f, 0.5f};
    // A row's centre lies at the top distance plus half the height, 5 + 25 = 30; the next is one
    // height and space lower, 30 + 60 = 90.
    const float ys[] = {-30, -30, -30, -90};
    const engine::RectTransform* active[] = {items[0], items[1], items[3], items[4]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(nearVec(active[i]->anchorMin(), {xs[i], 1}, 1e-6f)) << i;
        EXPECT_EQ(active[i]->anchorMin(), active[i]->anchorMax());
        EXPECT_TRUE(nearVec(active[i]->anchoredPosition(), {0, ys[i]}, 1e-5f)) << i;
    }
    EXPECT_TRUE(nearVec(own().sizeDelta(), {100, 122}, 1e-5f));  // two rows: 2 x (50 + 10) - 10 + 5 + 7
}

TEST_F(GridControlSizeTest, HorizontalColumnsGrowToTheRight) {
    grid->numberOfItemInCol = 2;
    grid->widthItem = 30;
    grid->heightItem = 40;
    grid->spaceOfCol = 5;
    grid->heighOfContent = 100;
    grid->leftDistance = 2;
    grid->rightDistance = 3;
    viewport->setSizeDelta({500, 300});
    std::vector<engine::RectTransform*> items = addItems(3);

    grid->ResetAllItems();
    EXPECT_EQ(own().pivot(), (Vec2{0, 0.5f}));
    EXPECT_EQ(own().anchorMax(), (Vec2{0, 1}));
    EXPECT_EQ(grid->lastCol, 1);
    EXPECT_NEAR(grid->anchorsTop, 0.1f, 1e-6f);  // 20 / (300 - 100)
    // Items fill a column from the top, so the first stands at 1 - 0.1 = 0.9 and the second at
    // 0.1.
    EXPECT_TRUE(nearVec(items[0]->anchorMin(), {0, 0.9f}, 1e-6f));
    EXPECT_TRUE(nearVec(items[1]->anchorMin(), {0, 0.1f}, 1e-6f));
    EXPECT_TRUE(nearVec(items[2]->anchorMin(), {0, 0.9f}, 1e-6f));  // not centred
    // The first column's centre is 2 + 30 / 2 = 17 and the next is 30 + 5 further, 52. The total
    // width is 2 x (30 + 5) - 5 + 2 + 3 = 70.
    EXPECT_TRUE(nearVec(items[0]->anchoredPosition(), {17, 0}, 1e-5f));
    EXPECT_TRUE(nearVec(items[2]->anchoredPosition(), {52, 0}, 1e-5f));
    EXPECT_TRUE(nearVec(own().sizeDelta(), {70, 100}, 1e-5f));
}

TEST_F(GridControlSizeTest, ConstantCrossSizeAndEmptyOrBrokenGrids) {
    grid->isVertical = true;
    grid->numberOfItemInRow = 1;  // a single column: centred, no step
    grid->isConstWidth = true;
    grid->widthOfContent = 450;
    grid->heightItem = 20;
    viewport->setSizeDelta({400, 300});
    addItems(2);
    grid->ResetAllItems();
    EXPECT_EQ(grid->realWidth, 50.0f);  // widthOfContent - parent width
    EXPECT_EQ(grid->anchorsLeft, 0.5f);
    EXPECT_EQ(grid->anchorsSpace, 0.0f);

    for (const auto& child : gridObject->children()) child->setActive(false);
    grid->ResetAllItems();
    EXPECT_EQ(own().sizeDelta(), (Vec2{0, 0}));

    for (const auto& child : gridObject->children()) child->setActive(true);
    grid->numberOfItemInRow = 0;  // counts as 1
    grid->ResetAllItems();
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "at least 1"));
    // One item per row gives two rows of height 20 without spacing.
    EXPECT_NEAR(own().sizeDelta().y, 40.0f, 1e-5f);

    grid->numberOfItemInRow = 2;
    // Content as wide as the viewport makes the span 400 - 400 = 0, which must not be used as a
    // divisor.
    grid->widthOfContent = 400;  // a zero span: the margin alone
    grid->ResetAllItems();
    EXPECT_EQ(grid->anchorsLeft, 0.0f);
    EXPECT_TRUE(std::isfinite(grid->anchorsSpace));
}

}  // namespace
