/*
 * Round-trips byte layers through the run-length codec and feeds the decoder broken input. Both
 * directions write into storage the caller has sized: the encoder returns how many bytes it used,
 * the decoder an optional count that is empty on failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/navigation/NavigationInternals.hpp"

namespace engine::detail {
namespace {

std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& in) {
    // The buffer starts at the worst-case size because the encoder cannot grow it, then shrinks to
    // the bytes really written.
    std::vector<std::uint8_t> out(rleMaxEncodedSize(in.size()));
    out.resize(rleEncode(in, out));
    return out;
}

TEST(NavCodec, LayersSurviveEncodingAndRunsShrink) {
    std::vector<std::vector<std::uint8_t>> inputs = {
        {}, {7}, {1, 2}, std::vector<std::uint8_t>(1000, 63),  // runs longer than one control byte holds
        {}, {},
    };
    // Each value is 7 more than the one before, modulo 256, so no two neighbours are equal.
    for (int i = 0; i < 300; ++i) inputs[4].push_back(static_cast<std::uint8_t>(i * 7));        // no runs at all
    for (int i = 0; i < 600; ++i) inputs[5].push_back(static_cast<std::uint8_t>((i / 3) % 2));  // runs of exactly 3
    for (const auto& in : inputs) {
        const auto packed = encode(in);
        EXPECT_LE(packed.size(), rleMaxEncodedSize(in.size()));
        std::vector<std::uint8_t> back(in.size());
        const auto n = rleDecode(packed, back);
        ASSERT_TRUE(n);
        EXPECT_EQ(*n, in.size());
        EXPECT_EQ(back, in);
    }
    EXPECT_LT(encode(inputs[3]).size(), 20u);
}

TEST(NavCodec, MalformedInputNeverWritesPastTheOutput) {
    const std::vector<std::uint8_t> run = encode(std::vector<std::uint8_t>(100, 5));
    std::vector<std::uint8_t> small(50);
    EXPECT_FALSE(rleDecode(run, small)) << "a run longer than the output";
    const std::vector<std::uint8_t> literalCut = {10, 1, 2, 3};  // promises 11 bytes, has 3
    std::vector<std::uint8_t> out(64);
    EXPECT_FALSE(rleDecode(literalCut, out));
    const std::vector<std::uint8_t> runCut = {0x85};  // a run without its byte
    EXPECT_FALSE(rleDecode(runCut, out));
}

}  // namespace
}  // namespace engine::detail
