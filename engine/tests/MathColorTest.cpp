/*
 * Parses colours from hex text, writes them back and blends them. fromHex returns an optional, so
 * malformed text gives an empty result and not some default colour.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color.hpp"

namespace engine {
namespace {

TEST(MathColor, ParsesSixAndEightDigitHex) {
    const auto orange = Color::fromHex("#FF8000");
    ASSERT_TRUE(orange.has_value());
    // 0x80 is 128, and a channel is its byte divided by 255. Without alpha digits the alpha is 1.
    EXPECT_TRUE(exactlyEqual(*orange, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)));
    const auto translucent = Color::fromHex("#ff800080");
    ASSERT_TRUE(translucent.has_value());
    EXPECT_FLOAT_EQ(translucent->a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(translucent->g, 128.0f / 255.0f);
}

TEST(MathColor, RejectsMalformedHex) {
    const char* bad[] = {"", "#", "FF8000", "#FF800", "#FF80000", "#GG0000", "#FF8000FF00", "#FF 000", "# FF8000"};
    for (const char* text : bad) EXPECT_FALSE(Color::fromHex(text).has_value()) << '"' << text << '"';
}

TEST(MathColor, HexRoundTripClampsAndRounds) {
    const Color c = *Color::fromHex("#12AB9F40");
    EXPECT_EQ(c.toHexRGB(), "12AB9F");
    EXPECT_EQ(c.toHexRGBA(), "12AB9F40");
    // 2.0 clamps to 1 and becomes FF; -1.0 clamps to 0 and becomes 00.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.0f).toHexRGB(), "FF0080");  // 127.5 rounds half to even: 128
}

TEST(MathColor, LerpIsPerChannelAndClamped) {
    EXPECT_TRUE(lerp(Color::black(), Color::white(), 0.25f) == Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_TRUE(exactlyEqual(lerp(Color::red(), Color::blue(), 3.0f), Color::blue()));
    EXPECT_TRUE(lerp(Color::clear(), Color::white(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Unclamped, t = 2 goes twice as far as gray: 0 + 2 * 0.5 = 1 per colour channel. Both alphas
    // are 1, so alpha stays 1.
    EXPECT_TRUE(lerpUnclamped(Color::black(), Color::gray(), 2.0f) == Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(exactlyEqual(Color(), Color::clear()));
}

}  // namespace
}  // namespace engine
