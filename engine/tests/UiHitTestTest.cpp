#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/Texture2D.hpp"
#include "engine/tests/UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;
using namespace engine::uitestkit;

namespace {

class UiHitTest : public UiTest {};

}  // namespace

TEST_F(UiHitTest, CanvasesAreTestedBySortingOrderThenEnableOrder) {
    // Three overlapping boxes on canvases of sorting order 0, 5 and 5 (the
    // later one enabled last), and a camera-mode canvas of order 99 that
    // still lies under every overlay.
    GameObject& camera = makeCanvas("CameraCanvas", 99);
    camera.get<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
    makeBox(camera, "onCamera", 0, 0, 400, 400);
    makeBox(makeCanvas("Low", 0), "low", 0, 0, 300, 300);
    makeBox(makeCanvas("HighFirst", 5), "highFirst", 0, 0, 200, 200);
    makeBox(makeCanvas("HighSecond", 5), "highSecond", 0, 0, 100, 100);

    struct Row {
        Vec2 point;
        const char* expected;
    };
    const Row rows[] = {
        {{50, 50}, "highSecond"},  // equal order: the later canvas is on top
        {{150, 150}, "highFirst"},
        {{250, 250}, "low"},
        {{350, 350}, "onCamera"},  // only the camera canvas is there
        {{450, 450}, ""},          // outside every widget
        {{-1, -1}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.expected));
        EXPECT_EQ(hitName(row.point), row.expected);
    }

    std::vector<RaycastResult> all;
    ASSERT_EQ(ui->raycastAll({50, 50}, all), 4);
    std::vector<std::string> order;
    for (const RaycastResult& r : all) order.push_back(std::string(r.gameObject->name()));
    EXPECT_EQ(order, (std::vector<std::string>{"highSecond", "highFirst", "low", "onCamera"}));
    EXPECT_EQ(all[0].index, 0);
    EXPECT_EQ(all[3].sortingOrder, 99);
}

TEST_F(UiHitTest, InsideACanvasTheGraphicDrawnLastIsOnTop) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& back = makeBox(canvas, "back", 0, 0, 300, 300);
    makeBox(back, "child", 0, 0, 100, 100);        // drawn after its parent
    makeBox(canvas, "front", 200, 200, 300, 300);  // a later sibling: after back's subtree
    GameObject& hidden = makeBox(canvas, "hidden", 0, 0, 500, 500);
    hidden.setActive(false);

    EXPECT_EQ(hitName({50, 50}), "child");
    EXPECT_EQ(hitName({150, 150}), "back");
    EXPECT_EQ(hitName({250, 250}), "front");

    // Moving back to the end of the sibling list brings it (and its child) to the top.
    rectOf(back).setSiblingIndex(canvas.childCount() - 1);
    EXPECT_EQ(hitName({250, 250}), "back");
    std::vector<RaycastResult> all;
    ui->raycastAll({250, 250}, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_GT(all[0].depth, all[1].depth);
}

TEST_F(UiHitTest, WhatTheHitTestSkips) {
    // A box covering everything that, row by row, should let the point through
    // to the base box under it.
    struct Row {
        const char* name;
        void (*configure)(GameObject& cover);
        bool passesThrough;
    };
    const Row rows[] = {
        {"plain", [](GameObject&) {}, false},
        {"raycast target off", [](GameObject& c) { c.get<Image>()->raycastTarget = false; }, true},
        {"image disabled", [](GameObject& c) { c.get<Image>()->setEnabled(false); }, true},
        {"inactive", [](GameObject& c) { c.setActive(false); }, true},
        {"transparent colour still blocks", [](GameObject& c) { c.get<Image>()->setAlpha(0.0f); }, false},
        {"group not blocking", [](GameObject& c) { c.addComponent<CanvasGroup>().blocksRaycasts = false; }, true},
        {"group not interactable still blocks",
         [](GameObject& c) { c.addComponent<CanvasGroup>().interactable = false; }, false},
        {"zero-sized rect",
         [](GameObject& c) {
             rectOf(c).setSizeDelta({0, 0});
         },
         true},
        {"NaN size",
         [](GameObject& c) {
             rectOf(c).setSizeDelta({std::numeric_limits<float>::quiet_NaN(), 10});
         },
         true},
        {"zero scale",
         [](GameObject& c) {
             rectOf(c).setLocalScale({0, 0, 0});
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject& canvas = makeCanvas(std::string("Canvas ") + row.name);
        makeBox(canvas, "base", 0, 0, 100, 100);
        GameObject& cover = makeBox(canvas, "cover", 0, 0, 100, 100);
        row.configure(cover);
        EXPECT_EQ(hitName({50, 50}), row.passesThrough ? "base" : "cover");
        world().destroyNow(canvas);
    }
}

TEST_F(UiHitTest, CanvasGroupsBlockTheirWholeSubtreeUnlessAChildGroupIgnoresThem) {
    GameObject& canvas = makeCanvas("Canvas");
    makeBox(canvas, "base", 0, 0, 400, 100);
    GameObject& panel = makeRect(canvas, "panel", 0, 0, 400, 100);
    panel.addComponent<CanvasGroup>().blocksRaycasts = false;
    makeBox(panel, "inside", 0, 0, 100, 100);
    GameObject& deep = makeRect(panel, "deep", 100, 0, 100, 100);
    makeBox(deep, "deepBox", 0, 0, 100, 100);
    GameObject& island = makeRect(panel, "island", 200, 0, 100, 100);
    CanvasGroup& own = island.addComponent<CanvasGroup>();
    own.ignoreParentGroups = true;
    makeBox(island, "islandBox", 0, 0, 100, 100);

    EXPECT_EQ(hitName({50, 50}), "base");
    EXPECT_EQ(hitName({150, 50}), "base");
    EXPECT_EQ(hitName({250, 50}), "islandBox");  // its own group ignores the panel's

    own.ignoreParentGroups = false;
    EXPECT_EQ(hitName({250, 50}), "base");
    panel.get<CanvasGroup>()->setEnabled(false);  // a disabled group has no say
    EXPECT_EQ(hitName({50, 50}), "inside");
}

TEST_F(UiHitTest, AnAlphaThresholdLetsTouchesThroughClearPixels) {
    // A 2 x 2 sprite cut from the right half of a 4 x 2 texture whose left
    // half is opaque: bottom-left clear, bottom-right faint (13 / 255 = 0.05),
    // top row opaque.
    auto texture = std::make_shared<Texture2D>(4, 2);
    texture->fill(Color(1, 1, 1, 1));
    texture->setPixel(2, 0, Color(1, 1, 1, 0));
    texture->setPixel(3, 0, Color(1, 1, 1, 13.0f / 255.0f));
    GameObject& canvas = makeCanvas("Canvas");
    makeBox(canvas, "base", 0, 0, 200, 200);
    GameObject& top = makeBox(canvas, "top", 0, 0, 200, 200);
    Image& image = *top.get<Image>();
    image.sprite = Sprite::create(texture, Rect{2, 0, 2, 2}, {0.5f, 0.5f});
    ASSERT_TRUE(image.sprite);

    struct Row {
        float threshold;
        Vec2 point;
        const char* expected;
    };
    const Row rows[] = {
        {0.0f, {50, 50}, "top"},                               // threshold 0: the whole rectangle counts
        {0.1f, {50, 50}, "base"},                              // clear pixel
        {0.1f, {150, 50}, "base"},                             // 0.05 is below 0.1
        {0.04f, {150, 50}, "top"},  {0.1f, {50, 150}, "top"},  // opaque
        {1.0f, {150, 150}, "top"},                             // alpha 1 meets a threshold of 1
        {1.5f, {150, 150}, "base"},                            // above 1 nothing counts
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.threshold);
        image.alphaHitTestMinimumThreshold = row.threshold;
        EXPECT_EQ(hitName(row.point), row.expected);
    }

    image.sprite = nullptr;  // no picture to test: the rectangle counts
    image.alphaHitTestMinimumThreshold = 0.1f;
    EXPECT_EQ(hitName({50, 50}), "top");
}

TEST_F(UiHitTest, MasksClipTheirChildren) {
    GameObject& canvas = makeCanvas("Canvas");
    makeBox(canvas, "base", 0, 0, 400, 400);
    GameObject& viewport = makeRect(canvas, "viewport", 0, 0, 100, 100);
    viewport.addComponent<Mask>();
    makeBox(viewport, "item", 0, 0, 300, 50);

    EXPECT_EQ(hitName({50, 25}), "item");
    EXPECT_EQ(hitName({150, 25}), "base");  // the item runs on past the mask there
    viewport.get<Mask>()->setEnabled(false);
    EXPECT_EQ(hitName({150, 25}), "item");
}

TEST_F(UiHitTest, ANestedCanvasSortsInsideItsParentUnlessItOverrides) {
    GameObject& root = makeCanvas("Root", 1);
    GameObject& nested = makeRect(root, "Nested", 0, 0, 1000, 500);
    Canvas& nestedCanvas = nested.addComponent<Canvas>();
    nestedCanvas.sortingOrder = 50;  // ignored while it does not override
    makeBox(nested, "nestedBox", 0, 0, 100, 100);
    makeBox(root, "rootBox", 0, 0, 100, 100);  // drawn after the nested canvas
    makeBox(makeCanvas("Other", 10), "otherBox", 0, 0, 100, 100);

    EXPECT_FALSE(nestedCanvas.isRootCanvas());
    EXPECT_EQ(&nestedCanvas.rootCanvas(), root.get<Canvas>());
    EXPECT_EQ(Canvas::nearest(*nested.findChild("nestedBox")), &nestedCanvas);
    EXPECT_EQ(Canvas::topmost(*nested.findChild("nestedBox")), root.get<Canvas>());
    EXPECT_EQ(hitName({50, 50}), "otherBox");
    EXPECT_EQ(nestedCanvas.effectiveSortingOrder(), 1);

    nestedCanvas.overrideSorting = true;
    EXPECT_EQ(hitName({50, 50}), "nestedBox");  // 50 now beats the other canvas's 10
    std::vector<RaycastResult> onlyRoot;
    ui->raycastAll({50, 50}, onlyRoot, root.get<Canvas>());
    ASSERT_EQ(onlyRoot.size(), 2u);  // the root canvas's own hit tester skips the other canvas
    EXPECT_EQ(onlyRoot[0].gameObject->name(), "nestedBox");
    EXPECT_EQ(onlyRoot[1].gameObject->name(), "rootBox");
}

TEST_F(UiHitTest, WorldCanvasesNeedACameraView) {
    GameObject& canvas = scene->createObject("World", true);
    Canvas& c = canvas.addComponent<Canvas>();
    c.renderMode = RenderMode::WorldSpace;
    RectTransform& rt = rectOf(canvas);
    rt.setSizeDelta({10, 10});  // a 10 x 10 board at the origin, facing -z
    GameObject& box = canvas.createChild("board", true);
    RectTransform& boxRect = rectOf(box);
    boxRect.setAnchorMin({0, 0});
    boxRect.setAnchorMax({1, 1});
    boxRect.setSizeDelta({0, 0});
    box.addComponent<Image>();

    EXPECT_EQ(hitName({500, 250}), "");  // no camera views: world canvases are not hit-tested

    // A camera 10 units behind the board, looking along +z at it, 90 degree field of view.
    auto cameraObject = std::make_unique<Texture2D>(1, 1);  // any object can stand for a camera
    CameraView view;
    view.worldToCamera = Mat4::translate({0, 0, 10});
    view.projection = Mat4::perspective(90.0f, 2.0f, 0.1f, 100.0f);
    view.pixelRect = Rect{0, 0, 1000, 500};
    ui->setCameraViews([&](const Object& o) -> std::optional<CameraView> {
        if (&o == cameraObject.get()) return view;
        return std::nullopt;
    });
    c.worldCamera = Ref<Object>(cameraObject.get());
    EXPECT_EQ(hitName({500, 250}), "board");  // the screen centre looks at the board's centre
    EXPECT_EQ(hitName({990, 250}), "");       // far to the right misses it
    const std::optional<RaycastResult> hit = ui->raycast({500, 250});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit->worldPosition.z, 0.0f, 1e-4f);
}
