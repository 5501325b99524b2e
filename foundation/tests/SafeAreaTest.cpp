/*
 * Checks two panels that fit themselves to the screen's safe area by turning its pixels into
 * anchor fractions. The library panel fits on activation and on Refresh, and can leave the top
 * side alone; the game panel moves just its left edge and picks up changes by itself from frame to
 * frame. The fixture sets the screen before a panel wakes, since the first fit is made from it.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/screen/GameSafeArea.hpp"
#include "foundation/screen/SafeArea.hpp"

using engine::Rect;
using engine::Vec2;
using engine::testkit::nearVec;

namespace {

// The cast is unchecked, so o has to own a RectTransform, as the objects created here with true as
// second argument do.
engine::RectTransform& rectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

// A 1000 x 500 screen whose safe area leaves 50 px left and right, 20 px
// at the bottom and at the top.
class SafeAreaTest : public engine::testkit::EngineTest {
protected:
    SafeAreaTest() {
        engine::screen().setResolution(1000, 500, true);
        engine::screen().setSafeArea(kNotched);
    }
    KX_Library::Common::SafeArea& libraryArea(bool applyTop = true) {
        engine::GameObject& o = scene->createObject("Panel", true);
        // Kept inactive until applyTop is set, so the first fit already sees it. The starting
        // anchors differ from the fitted ones, so a side left alone can be told apart.
        o.setActive(false);
        rectOf(o).setAnchorMin({0.1f, 0.2f});
        rectOf(o).setAnchorMax({0.9f, 0.8f});
        auto& area = o.addComponent<KX_Library::Common::SafeArea>();
        area.applyTop = applyTop;
        o.setActive(true);
        return area;
    }
    // Left, bottom, width and height: the right edge is 50 + 900 = 950 and the top 20 + 460 = 480,
    // which gives anchors of 50/1000 = 0.05, 20/500 = 0.04, 0.95 and 0.96.
    static constexpr Rect kNotched{50, 20, 900, 460};
};

TEST_F(SafeAreaTest, TheLibraryPanelTakesTheSafeAreaOnTheSidesItApplies) {
    auto& full = libraryArea();
    EXPECT_EQ(full.LastSafeArea, kNotched);
    EXPECT_TRUE(nearVec(full.Panel->anchorMin(), {0.05f, 0.04f}, 1e-6f));
    EXPECT_TRUE(nearVec(full.Panel->anchorMax(), {0.95f, 0.96f}, 1e-6f));

    auto& keepTop = libraryArea(false);
    EXPECT_TRUE(nearVec(keepTop.Panel->anchorMax(), {0.95f, 0.8f}, 1e-6f));
}

TEST_F(SafeAreaTest, TheLibraryPanelChangesOnlyWhenRefreshedWithANewArea) {
    auto& area = libraryArea();
    // An anchor that neither safe area would give: as long as it survives, no new fit was made.
    area.Panel->setAnchorMin({0.3f, 0.3f});
    area.Refresh();  // the same area: nothing changes
    EXPECT_EQ(area.Panel->anchorMin(), (Vec2{0.3f, 0.3f}));

    engine::screen().resetSafeArea();
    frame();  // no per-frame check
    EXPECT_EQ(area.Panel->anchorMin(), (Vec2{0.3f, 0.3f}));
    area.Refresh();
    EXPECT_EQ(area.Panel->anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(area.Panel->anchorMax(), (Vec2{1, 1}));
}

TEST_F(SafeAreaTest, WithoutARectangleTheLibraryPanelRemovesItself) {
    engine::GameObject& plain = object("PlainObject");
    plain.addComponent<KX_Library::Common::SafeArea>();
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Cannot apply a safe area with no RectTransform on PlainObject"));
    // The handle can still be asked once the object is gone, when the reference would dangle.
    const engine::Ref<engine::GameObject> handle(plain);
    frame();
    EXPECT_FALSE(handle.alive());
}

TEST_F(SafeAreaTest, TheGamePanelMovesOnlyItsLeftEdgeAndFollowsChanges) {
    engine::GameObject& o = scene->createObject("Hud", true);
    o.setActive(false);
    auto& area = o.addComponent<Game::SafeArea>();
    area.SafeAreaRect = engine::Ref<engine::RectTransform>(rectOf(o));
    o.setActive(true);
    frame();
    EXPECT_TRUE(nearVec(rectOf(o).anchorMin(), {0.05f, 0}, 1e-6f));  // half of the 100 unsafe pixels
    EXPECT_EQ(rectOf(o).anchorMax(), (Vec2{1, 1}));

    engine::screen().resetSafeArea();  // a screen without cut-outs
    frame();
    EXPECT_EQ(rectOf(o).anchorMin(), (Vec2{0, 0}));
}

}  // namespace
