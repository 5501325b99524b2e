#include <gtest/gtest.h>

#include <cmath>

#include "camera/input/InputFilter.hpp"
#include "engine/testing/MathAssertions.hpp"

using namespace Game::Character::Input;
using engine::Vec2;
using engine::Vec3;
using engine::testkit::nearVec;

namespace {

TEST(InputFilter, WithCoefficientOneTheValueIsTheMeanOfTheNewestNineOfTen) {
    InputFilter filter(10, 1.0f);
    for (int i = 1; i <= 10; ++i) filter.AddSample({static_cast<float>(i), 0});
    // Samples 10 .. 1 newest first; the oldest (1) falls outside the weighted slots.
    EXPECT_NEAR(filter.GetValue().x, (10 + 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2) / 9.0f, 1e-5f);
    EXPECT_EQ(filter.GetSamples()[0], (Vec2{10, 0}));
    EXPECT_EQ(filter.GetSamples()[9], (Vec2{1, 0}));
    filter.AddSample({11, 0});  // 1 falls out
    EXPECT_EQ(filter.GetSamples()[9], (Vec2{2, 0}));
}

TEST(InputFilter, TheNewestSampleWeighsMost) {
    struct Case {
        float coefficient;
        float afterOneSample;  // 1 / sum of the nine weights
    };
    for (const Case c : {Case{0.6f, 0.40407210f}, Case{0.5f, 0.50097847f}, Case{1.0f, 1.0f / 9.0f}}) {
        InputFilter filter(10, c.coefficient);
        filter.AddSample({1, -2});
        EXPECT_NEAR(filter.GetValue().x, c.afterOneSample, 1e-6f) << c.coefficient;
        EXPECT_NEAR(filter.GetValue().y, -2 * c.afterOneSample, 1e-6f) << c.coefficient;
    }
    InputFilter pad(10, 0.6f);
    pad.AddSample({1, 0});
    pad.AddSample({0, 0});  // the earlier sample moved one slot on: 0.6 times the weight
    EXPECT_NEAR(pad.GetValue().x, 0.6f * 0.40407210f, 1e-6f);
}

TEST(InputFilter, ResetFillsTheSamplesAndOnlyThePositionFilterTakesTheValueAtOnce) {
    InputFilter input(10, 0.5f);
    input.AddSample({4, 4});
    const Vec2 before = input.GetValue();
    input.Reset({1, 1});
    EXPECT_EQ(input.GetValue(), before);  // until the next sample
    for (const Vec2 s : input.GetSamples()) EXPECT_EQ(s, (Vec2{1, 1}));
    input.AddSample({1, 1});
    EXPECT_TRUE(nearVec(input.GetValue(), {1, 1}, 1e-6f));

    PositionFilter position(10, 0.5f);
    position.Reset({3, 2, 1});
    EXPECT_TRUE(nearVec(position.GetValue(), {3, 2, 1}, 1e-6f));
}

TEST(InputFilter, TooFewSlotsGiveTheNewestSampleInsteadOfNaN) {
    for (int count : {0, 1, -3}) {
        InputFilter filter(count, 0.5f);
        filter.AddSample({2, 3});
        EXPECT_EQ(filter.GetValue(), (Vec2{2, 3})) << count;
        EXPECT_TRUE(std::isfinite(filter.GetValue().x));
    }
    InputFilter two(2, 0.5f);  // one weighted slot: the newest
    two.AddSample({1, 0});
    two.AddSample({5, 0});
    EXPECT_EQ(two.GetValue(), (Vec2{5, 0}));
}

}  // namespace
