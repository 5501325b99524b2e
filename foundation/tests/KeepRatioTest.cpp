/*
 * Checks how KeepRatio sizes a UI element from a sample rectangle, a width-to-height ratio and a
 * mode. The fixture's make() builds a frame with a child image, configures the component while the
 * image is inactive, and then runs a frame so that it starts. A table of parameters covers the
 * modes, and a separate test covers refused input and resizing by hand.
 */
#include <gtest/gtest.h>

#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/screen/KeepRatio.hpp"

using engine::Vec2;
using engine::testkit::nearVec;
using KX_Library::Common::KeepRatio;

namespace {

// The cast is unchecked, so pass only objects whose transform is a RectTransform, such as those
// created here with true as the second argument.
engine::RectTransform& rectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

class KeepRatioTest : public engine::testkit::EngineTest {
protected:
    // The image stays inactive until every setting is in place, so the component does not wake
    // with half of them. The 1 by 1 size is a marker: a test that still finds it knows that no
    // resize took place.
    KeepRatio& make(Vec2 sample, Vec2 ratio, KeepRatio::Mode mode, bool playAwake = true) {
        engine::GameObject& frameObject = scene->createObject("Frame", true);
        rectOf(frameObject).setSizeDelta(sample);
        engine::GameObject& image = frameObject.createChild("AdImage", true);
        image.setActive(false);
        KeepRatio& keep = image.addComponent<KeepRatio>();
        keep.SetSampleRect(&rectOf(frameObject));
        keep.SetSampleRatio(ratio);
        keep.SetMode1(mode);
        keep.SetPlayAwake(playAwake);
        rectOf(image).setSizeDelta({1, 1});
        image.setActive(true);
        frame();  // start
        return keep;
    }
};

struct Case {
    Vec2 sample, ratio;
    KeepRatio::Mode mode;
    Vec2 size;
};

class KeepRatioModes : public KeepRatioTest, public ::testing::WithParamInterface<Case> {};

TEST_P(KeepRatioModes, SizesTheElementByItsMode) {
    const Case& c = GetParam();
    KeepRatio& keep = make(c.sample, c.ratio, c.mode);
    EXPECT_TRUE(nearVec(keep.RectTrans()->sizeDelta(), c.size, 1e-4f));
    // With both anchors on the same point the parent adds nothing to the size, so sizeDelta is the
    // element's real size.
    EXPECT_EQ(keep.RectTrans()->anchorMin(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(keep.RectTrans()->anchorMax(), (Vec2{0.5f, 0.5f}));
}

// With a 100 by 100 sample and ratio 2:1, FullObject fits inside (100 wide, 100 / 2 = 50 high) and
// FullSample covers it (100 high, 200 wide). FullWidth keeps 300 and derives 300 * 3 / 4 = 225;
// FullHeight keeps 100 and derives 100 * 4 / 3 = 133.33.
INSTANTIATE_TEST_SUITE_P(Table, KeepRatioModes,
                         ::testing::Values(Case{{100, 100}, {2, 1}, KeepRatio::Mode::FullObject, {100, 50}},
                                           Case{{100, 100}, {2, 1}, KeepRatio::Mode::FullSample, {200, 100}},
                                           Case{{100, 100}, {1, 2}, KeepRatio::Mode::FullObject, {50, 100}},
                                           Case{{100, 100}, {1, 2}, KeepRatio::Mode::FullSample, {100, 200}},
                                           Case{{300, 100}, {4, 3}, KeepRatio::Mode::FullWidth, {300, 225}},
                                           Case{{300, 100}, {4, 3}, KeepRatio::Mode::FullHeight, {133.33333f, 100}}));

TEST_F(KeepRatioTest, AZeroRatioOrNoSampleLeavesTheSizeAndPlayAwakeOffWaits) {
    KeepRatio& zero = make({100, 100}, {0, 1}, KeepRatio::Mode::FullWidth);
    EXPECT_EQ(zero.RectTrans()->sizeDelta(), (Vec2{1, 1}));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "sample ratio has a zero side"));

    KeepRatio& waiting = make({100, 100}, {2, 1}, KeepRatio::Mode::FullObject, false);
    EXPECT_EQ(waiting.RectTrans()->sizeDelta(), (Vec2{1, 1}));
    waiting.Resize();  // as the native-ad view does once its texture arrives
    EXPECT_EQ(waiting.RectTrans()->sizeDelta(), (Vec2{100, 50}));

    waiting.SetSampleRect(nullptr);
    // A 1:1 ratio would give 100 by 100 if the old sample were still in use, so the unchanged 100
    // by 50 below proves that Resize stopped.
    waiting.SetSampleRatio({1, 1});
    waiting.Resize();
    EXPECT_EQ(waiting.RectTrans()->sizeDelta(), (Vec2{100, 50}));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "no sample rectangle"));
}

}  // namespace
