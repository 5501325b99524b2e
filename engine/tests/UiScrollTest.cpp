#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tests/UiFixture.hpp"
#include "engine/ui/PageSnapView.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiTestHelpers.hpp"

using namespace engine;
using namespace engine::uitestkit;

namespace {

// A 200 x 200 view at the screen's lower-left corner over a 200 x 600 list
// whose top starts at the view's top.
class UiScroll : public UiTest {
protected:
    UiScroll() {
        GameObject& canvas = makeCanvas("Canvas");
        view = &makeBox(canvas, "view", 0, 0, 200, 200);
        GameObject& list = view->createChild("list", true);
        content = &rectOf(list);
        content->setAnchorMin({0, 1});
        content->setAnchorMax({0, 1});
        content->setPivot({0, 1});
        content->setSizeDelta({200, 600});
        scroll = &view->addComponent<ScrollRect>();
        scroll->content = Ref<RectTransform>(content);
        scroll->horizontal = false;
        scroll->onValueChanged.add([this](Vec2 p) { changes.push_back(p); });
    }

    float contentY() const { return content->anchoredPosition().y; }

    GameObject* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vec2> changes;
};

}  // namespace

TEST_F(UiScroll, DraggingMovesTheContentAndReportsTheNormalisedPosition) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    frame();
    EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 1}));  // at the top
    ASSERT_FALSE(changes.empty());

    // Up by 100 pixels in 20-pixel steps: the drag begins at the first step,
    // so the content follows the last 80.
    uitest::dragScreen(engine, {100, 100}, {100, 200}, 5);
    EXPECT_FLOAT_EQ(contentY(), 80.0f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.8f, 1e-5f);
    EXPECT_NEAR(changes.back().y, 0.8f, 1e-5f);
    EXPECT_FALSE(scroll->isDragging());

    // Clamped: pulling down past the top stops at the top.
    uitest::dragScreen(engine, {100, 190}, {100, 10}, 9);
    EXPECT_FLOAT_EQ(contentY(), 0.0f);

    scroll->setNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(contentY(), 200.0f);
    scroll->setVerticalNormalizedPosition(0.0f);  // the bottom
    EXPECT_FLOAT_EQ(contentY(), 400.0f);
}

TEST_F(UiScroll, ElasticContentIsPulledBackAfterTheDrag) {
    scroll->inertia = false;
    engine.device().touchBegin(0, {100, 150});
    frame();
    engine.device().touchMove(0, {100, 130});  // begins the drag here
    frame();
    engine.device().touchMove(0, {100, 50});  // 80 pixels down past the top
    frame();
    // The content shows only part of the pull: (1 - 1 / (80 * 0.55 / 200 + 1)) * 200.
    EXPECT_NEAR(contentY(), -(1.0f - 1.0f / 1.22f) * 200.0f, 1e-3f);
    engine.device().touchEnd(0);
    frame();
    float last = contentY();
    for (int i = 0; i < 60; ++i) {
        frame();
        EXPECT_GE(contentY(), last);  // back up towards the top, without overshooting
        EXPECT_LE(contentY(), 0.0f);
        last = contentY();
    }
    EXPECT_NEAR(contentY(), 0.0f, 0.05f);
}

TEST_F(UiScroll, InertiaGlidesOnAndDecays) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    uitest::dragScreen(engine, {100, 20}, {100, 180}, 8);
    const float afterRelease = contentY();
    const float v0 = scroll->velocity().y;
    ASSERT_GT(v0, 100.0f);
    frame();
    const float v1 = scroll->velocity().y;
    EXPECT_NEAR(v1, v0 * std::pow(0.135f, 0.02f), 1e-3f);
    EXPECT_NEAR(contentY() - afterRelease, v1 * 0.02f, 1e-3f);
    frames(400);
    EXPECT_EQ(scroll->velocity().y, 0.0f);  // below one unit a second it stops
    scroll->inertia = false;
    const float rest = contentY();
    frames(3);
    EXPECT_EQ(contentY(), rest);
}

namespace {

// Three 200-wide pages in a horizontal view at the lower-left corner.
class UiPages : public UiTest {
protected:
    UiPages() {
        GameObject& canvas = makeCanvas("Canvas");
        view = &makeBox(canvas, "view", 0, 0, 200, 100);
        GameObject& strip = view->createChild("strip", true);
        for (int i = 0; i < 3; ++i) makeBox(strip, "page" + std::to_string(i), 0, 0, 10, 10);
        ScrollRect& scroll = view->addComponent<ScrollRect>();
        scroll.content = Ref<RectTransform>(rectOf(strip));
        scroll.vertical = false;
        scroll.movementType = ScrollRect::MovementType::Unrestricted;
        pages = &view->addComponent<PageSnapView>();
        pages->onPageChanged.add([this](int p) { changed.push_back(p); });
        pages->onSnapEnded.add([this](int p) { arrived.push_back(p); });
        content = &rectOf(strip);
        frame();  // starts and lays the pages out
    }

    PageSnapView* pages = nullptr;
    GameObject* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> changed, arrived;
};

}  // namespace

TEST_F(UiPages, GoToPageGlidesThereAndReportsIt) {
    EXPECT_EQ(pages->pageCount(), 3);
    EXPECT_EQ(pages->currentPage(), 0);
    EXPECT_EQ(rectOf(*pages->page(1)).position().x, 300.0f);  // page centres 100, 300, 500

    pages->goToPage(2);
    EXPECT_EQ(changed, (std::vector<int>{2}));
    EXPECT_TRUE(pages->isMoving());
    frames(120);
    EXPECT_EQ(content->anchoredPosition().x, -400.0f);
    EXPECT_EQ(arrived, (std::vector<int>{2}));
    EXPECT_FALSE(pages->isMoving());

    LogCapture capture;
    pages->goToPage(3);
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_TRUE(capture.hasContaining(LogLevel::Warning, "no page 3"));
}

TEST_F(UiPages, ADragEndsOnTheNearestPageOrTheNextOneForAFastSwipe) {
    // Slow: 20 pixels, then the finger rests so the view loses its speed.
    engine.device().touchBegin(0, {150, 50});
    frame();
    engine.device().touchMove(0, {130, 50});
    frame();
    engine.device().touchMove(0, {110, 50});
    frames(30);
    engine.device().touchEnd(0);
    frames(120);
    EXPECT_EQ(pages->currentPage(), 0);
    EXPECT_EQ(content->anchoredPosition().x, 0.0f);

    // Fast and short: the page turns though page 0 is still the nearest.
    uitest::dragScreen(engine, {150, 50}, {70, 50}, 4);
    EXPECT_EQ(pages->currentPage(), 1);

    // Far: past half a page onto the next one.
    frames(120);
    uitest::dragScreen(engine, {190, 50}, {10, 50}, 9);
    EXPECT_EQ(pages->currentPage(), 2);
    frames(120);
    EXPECT_EQ(content->anchoredPosition().x, -400.0f);
    EXPECT_EQ(changed, (std::vector<int>{1, 2}));
}
