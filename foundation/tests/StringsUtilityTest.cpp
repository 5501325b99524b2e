/*
 * Pins the text FormatNumber gives for sample ints around the points where its format changes, and
 * for negatives, which stay unshortened.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/common/StringsUtility.hpp"

using Game::StringsUtility;

namespace {

struct Row {
    int num;
    const char* text;
};

TEST(StringsUtility, FormatNumberShortensLargeNumbers) {
    const Row rows[] = {
        {0, "0"},           {9999, "9999"},      {-20000, "-20000"},    {INT_MIN, "-2147483648"},
        {10000, "10k"},     {12500, "12.5k"},    {12345, "12.35k"},  // two decimals, half away from zero
        {99999, "100k"},    {100000, "100k"},    {150000, "150k"},      {123450, "123.5k"},  // one decimal from here on
        {999999, "1000k"},  {1000000, "1M"},     {1250000, "1.25M"},    {1005000, "1.01M"},
        {99999999, "100M"}, {100000000, "100M"}, {123456789, "123.5M"}, {INT_MAX, "2147.5M"},
    };
    // The unit is picked before rounding, so 999999 gives 1000k and 1000000 gives 1M. The streamed
    // number names a failing row.
    for (const Row& r : rows) EXPECT_EQ(StringsUtility::FormatNumber(r.num), r.text) << r.num;
}

}  // namespace
