/*
 * Checks the 2D geometry helpers of FastMath and the screen ratios of ScreenUtils by worked
 * examples. The vectors carry a z, but crossings are found in x and y, and a failed search answers
 * with the zero vector.
 */
#include <gtest/gtest.h>

#include "foundation/common/FastMath.hpp"
#include "foundation/screen/ScreenUtils.hpp"

using engine::Rect;
using engine::Vec3;
using Game::Tools::FastMath;

namespace {

TEST(FastMath, SegmentsIntersectInsideBothAndNotWhenParallel) {
    Vec3 hit{7, 7, 7};
    // The crossing (2, 2) lies halfway along the first segment, whose z runs from 0 to 8, hence 4.
    EXPECT_TRUE(FastMath::Intersects(hit, {0, 0, 0}, {4, 4, 8}, {0, 4, 0}, {4, 0, 0}));
    EXPECT_EQ(hit, (Vec3{2, 2, 4})) << "z follows the first segment";
    EXPECT_FALSE(FastMath::Intersects(hit, {0, 0, 0}, {1, 1, 0}, {0, 4, 0}, {4, 0, 0})) << "beyond the first's end";
    // A miss clears the output rather than leaving the earlier (2, 2, 4) in it.
    EXPECT_EQ(hit, Vec3::zero());
    EXPECT_FALSE(FastMath::Intersects(hit, {0, 0, 0}, {4, 0, 0}, {0, 1, 0}, {4, 1, 0})) << "parallel";
    EXPECT_TRUE(FastMath::Intersects(hit, {0, 0, 0}, {2, 0, 0}, {2, -1, 0}, {2, 1, 0})) << "touching the end";
}

TEST(FastMath, TheRectangleEdgesAreTriedRightLeftTopBottom) {
    const Rect r = Rect::minMax(0, 0, 10, 10);
    EXPECT_EQ(FastMath::LineIntersectionRect({5, 5, 0}, {15, 5, 0}, r), (Vec3{10, 5, 0}));
    EXPECT_EQ(FastMath::LineIntersectionRect({-5, 5, 0}, {15, 5, 0}, r), (Vec3{10, 5, 0})) << "right before left";
    EXPECT_EQ(FastMath::LineIntersectionRect({5, 5, 0}, {5, -5, 0}, r), (Vec3{5, 0, 0}));
    EXPECT_EQ(FastMath::LineIntersectionRect({2, 2, 0}, {3, 3, 0}, r), Vec3::zero());
    EXPECT_TRUE(FastMath::PointInRect({10, 0, 3}, r)) << "edges included";
    EXPECT_FALSE(FastMath::PointInRect({10.01f, 5, 0}, r));
}

TEST(FastMath, SetVectorLength) {
    EXPECT_EQ(FastMath::SetVectorLength({3, 0, 4}, 10), (Vec3{6, 0, 8}));
    EXPECT_EQ(FastMath::SetVectorLength(Vec3::zero(), 10), Vec3::zero());
    // A nearly zero vector is treated like zero instead of being scaled up ten million times.
    EXPECT_EQ(FastMath::SetVectorLength({0.000001f, 0, 0}, 10), Vec3::zero());
}

TEST(ScreenUtils, RatiosAgainstTheReference) {
    EXPECT_FLOAT_EQ(Game::ScreenUtils::ScaleRatio(1920, 1080), 1.0f);
    // Width plus height over 3000: 1920 + 1080 gives 1, 1280 + 720 gives two thirds.
    EXPECT_FLOAT_EQ(Game::ScreenUtils::ScaleRatio(1280, 720), 2000.0f / 3000.0f);
    EXPECT_FLOAT_EQ(Game::ScreenUtils::DpxRatio(480), 3.0f);
    EXPECT_FLOAT_EQ(Game::ScreenUtils::DpxRatio(0), 1.0f) << "unknown density";
}

}  // namespace
