/*
 * Checks how SnapScrolling lays out a row of panels, picks the one nearest the centre, scales the
 * panels by distance and glides the content until the picked one is centred. The fixture builds a
 * small scroll view and calls Init. The tests then place the content, set a velocity or a drag
 * state, run frames and read positions and scales back. The closing test checks the easing
 * function by itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/shop/SnapScrolling.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace {

using Game::SnapScrolling;

// The cast is not checked at run time, so pass only objects whose transform really is a
// RectTransform.
engine::RectTransform& RectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

// A scroll view whose content holds three panels 200 wide with gaps of 100:
// they sit at x = 0, 300 and 600, centred by content positions 0, -300, -600.
class SnapRow : public engine::testkit::EngineTest {
protected:
    SnapRow() {
        engine::GameObject& view = scene->createObject("View", true);
        RectOf(view).setSizeDelta({400.0f, 200.0f});
        scroll = &view.addComponent<engine::ScrollRect>();
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->vertical = false;
        engine::GameObject& content = view.createChild("Content", true);
        scroll->content = &RectOf(content);
        engine::GameObject& prefab = view.createChild("PanelTemplate", true);
        RectOf(prefab).setSizeDelta({200.0f, 100.0f});
        prefab.setActive(false);

        std::vector<engine::Ref<engine::GameObject>> panels;
        for (const char* name : {"A", "B", "C"}) {
            engine::GameObject& panel = content.createChild(name, true);
            RectOf(panel).setSizeDelta({200.0f, 100.0f});
            // The height of 5 lets a test see that the layout moves panels along x and keeps their
            // y.
            RectOf(panel).setAnchoredPosition({0.0f, 5.0f});
            panels.emplace_back(&panel);
        }
        snap = &content.addComponent<SnapScrolling>();
        // Added to the panel width of 200, this gives the 300 between neighbouring panels.
        snap->panOffset = 100;
        snap->scaleOffset = 2.5f;
        snap->snapSpeed = 10.0f;
        snap->scaleSpeed = 10.0f;
        snap->panPrefab = &prefab;
        snap->scrollRect = scroll;
        snap->SetInstPans(panels);
        snap->SetPanCount(3);
        // Comes last, since it lays out the panels using the template, spacing and scroll view set
        // above.
        snap->Init();
    }

    float ContentX() const { return snap->contentRect->anchoredPosition().x; }
    void PlaceContent(float x) { snap->contentRect->setAnchoredPosition({x, 0.0f}); }
    engine::Vec3 ScaleOf(int panel) const {
        return snap->GetInstPans()[static_cast<std::size_t>(panel)]->transform().localScale();
    }

    engine::ScrollRect* scroll = nullptr;
    SnapScrolling* snap = nullptr;
};

TEST_F(SnapRow, InitLaysThePanelsOutInARowWithTheirCentringPositions) {
    EXPECT_TRUE(snap->isInited);
    std::vector<float> xs;
    for (const auto& panel : snap->GetInstPans()) xs.push_back(panel->transform().localPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{0.0f, 300.0f, 600.0f}));
    EXPECT_EQ(snap->GetInstPans()[2]->transform().localPosition().y, 5.0f);  // each keeps its own height
    ASSERT_EQ(snap->pansPos.size(), 3u);
    EXPECT_EQ(snap->pansPos[0].x, 0.0f);  // the first panel's entry stays (0, 0)
    EXPECT_EQ(snap->pansPos[1].x, -300.0f);
    EXPECT_EQ(snap->pansPos[2].x, -600.0f);
    // A centring position is the panel's own position negated: (600, 5) becomes (-600, -5).
    EXPECT_EQ(snap->pansPos[2].y, -5.0f);
}

TEST_F(SnapRow, ThePanelNearestTheCentreGrowsToOnePointThreeAndTheOthersByDistance) {
    // Scales ease towards their targets frame by frame, and 120 frames bring them within the
    // tolerance of 0.0001.
    frames(120);
    EXPECT_EQ(snap->GetSelectedPanId(), 0);
    EXPECT_NEAR(ScaleOf(0).x, 1.3f, 1e-4f);                    // d = 0: the largest scale
    EXPECT_NEAR(ScaleOf(1).x, 250.0f / 300.0f + 0.3f, 1e-4f);  // 2.5 * 100 / 300, inside [0.5, 1]
    // The raw value of about 0.417 is raised to 0.5, and adding 0.3 gives 0.8.
    EXPECT_NEAR(ScaleOf(2).y, 0.8f, 1e-4f);                    // 250 / 600 is held at 0.5
    EXPECT_EQ(ScaleOf(2).z, 0.0f);
}

TEST_F(SnapRow, LettingGoGlidesToTheNearestPanel) {
    // This is 40 from panel 1's position of -300 and 340 from panel 0's, so panel 1 wins. With t =
    // 0.2 the easing covers 0.2 * 0.2 * (3 - 0.4) = 0.104 of the way, taking the content to about
    // -335.84 in the first frame.
    PlaceContent(-340.0f);
    frame();
    EXPECT_EQ(snap->GetSelectedPanId(), 1);
    // One step of the glide: SmoothStep with t = 10 * 0.02.
    EXPECT_FLOAT_EQ(ContentX(), SnapScrolling::SmoothStep(-340.0f, -300.0f, 0.2f));
    frames(100);
    EXPECT_NEAR(ContentX(), -300.0f, 0.01f);
    EXPECT_FALSE(scroll->inertia);
}

TEST_F(SnapRow, EqualDistancesSelectTheLowerPanel) {
    // Exactly 150 from both 0 and -300, so only the tie rule decides, and the content glides back
    // to 0.
    PlaceContent(-150.0f);
    frame();
    EXPECT_EQ(snap->GetSelectedPanId(), 0);
    frames(100);
    EXPECT_NEAR(ContentX(), 0.0f, 0.01f);
}

TEST_F(SnapRow, AFastFlingIsNotPulledUntilItSlowsToTheSnapSpeed) {
    PlaceContent(-340.0f);
    // Without inertia the scroll view does not carry the content along by its velocity, so any
    // movement seen here comes from the snapping.
    scroll->inertia = false;
    // The limit applies to the size of the velocity: -1000 is held off although, as a signed
    // number, it is below 400.
    scroll->setVelocity({-1000.0f, 0.0f});
    frame();
    EXPECT_EQ(ContentX(), -340.0f);  // above 400 a second: left to glide
    scroll->setVelocity({-400.0f, 0.0f});
    frame();
    EXPECT_FLOAT_EQ(ContentX(), SnapScrolling::SmoothStep(-340.0f, -300.0f, 0.2f));  // at 400 the snap starts
}

TEST_F(SnapRow, NothingSnapsWhileTheDragGoesOnOrAfterDeInit) {
    PlaceContent(-340.0f);
    // Must come before the first frame, which would otherwise already glide away from -340.
    snap->Scrolling(true);
    EXPECT_TRUE(scroll->inertia);
    frames(10);
    EXPECT_EQ(ContentX(), -340.0f);
    snap->Scrolling(false);
    frames(100);
    EXPECT_NEAR(ContentX(), -300.0f, 0.01f);

    snap->DeInit();
    // With snapping still active the content would glide to -300, so staying at exactly -250 shows
    // that DeInit stopped it.
    PlaceContent(-250.0f);
    frames(10);
    EXPECT_EQ(ContentX(), -250.0f);
}

TEST(SnapScrollingSmoothStep, EasesBetweenTheEndsAndHoldsPastThem) {
    EXPECT_EQ(SnapScrolling::SmoothStep(2.0f, 6.0f, 0.0f), 2.0f);
    EXPECT_EQ(SnapScrolling::SmoothStep(2.0f, 6.0f, 0.5f), 4.0f);
    EXPECT_EQ(SnapScrolling::SmoothStep(2.0f, 6.0f, 1.0f), 6.0f);
    // t is held to the range 0 to 1. Unheld, 3 would give 9 * (3 - 6) = -27 and a result of -106.
    EXPECT_EQ(SnapScrolling::SmoothStep(2.0f, 6.0f, 3.0f), 6.0f);
    EXPECT_EQ(SnapScrolling::SmoothStep(2.0f, 6.0f, -1.0f), 2.0f);
    // 0.25 * 0.25 * (3 - 2 * 0.25) = 0.0625 * 2.5 = 0.15625.
    EXPECT_FLOAT_EQ(SnapScrolling::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
}

}  // namespace
