/*
 * Runs texts through the annotated JSON reader and values through its writer, and compares the
 * results with tables of expected trees, error messages and exact output. Accepted texts go
 * through `parsed`, which hands back the tree, and refused ones through `parseError`, which hands
 * back the reason. `quoted` covers the way out, so passing its result to the reader closes the
 * round trip for strings. Doubles are also formatted directly, since their text has rules of its
 * own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/profile/AnnotatedJson.hpp"

using Game::GlobalComponent::AnnotatedJson;
using Game::GlobalComponent::FormatJsonDouble;
using Game::GlobalComponent::kMaxAnnotatedJsonDepth;
using Game::GlobalComponent::ParseAnnotatedJson;
using Game::GlobalComponent::PrintAnnotatedJson;

namespace {

// Uses EXPECT rather than ASSERT because a fatal assertion returns without a value, which a
// function returning a string does not allow. The same holds for `parsed` below.
std::string parseError(std::string_view text) {
    const auto r = ParseAnnotatedJson(text);
    EXPECT_FALSE(r) << text;
    return r.error;
}

AnnotatedJson parsed(std::string_view text) {
    auto r = ParseAnnotatedJson(text);
    EXPECT_TRUE(r) << text << ": " << r.error;
    // A failed parse has been recorded by now. The default tree keeps the caller from
    // dereferencing a missing value.
    return r ? *r.value : AnnotatedJson();
}

// The text of one string value as the writer stores it.
std::string quoted(const std::string& s) { return PrintAnnotatedJson(AnnotatedJson(s)); }

}  // namespace

TEST(AnnotatedJsonNumbers, TokensWithAPointOrExponentAreDoublesAndTheRestInt64) {
    struct Row {
        const char* text;
        bool isDouble;
        // Compared for double rows alone. The rows at the two Int64 limits hold 0 here because a
        // double cannot represent 9223372036854775807 exactly; their values are checked after the
        // loop.
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Row> rows = {
        {"0", false, 0},
        {"-17", false, -17},
        {"+5", false, 5},
        {"007", false, 7},
        {"9223372036854775807", false, 0},
        {"-9223372036854775808", false, 0},
        {"1.0", true, 1.0},
        {"-0.5", true, -0.5},
        {".25", true, 0.25},
        {"3.", true, 3.0},
        {"1e3", true, 1000.0},
        {"2E-2", true, 0.02},
        {"1E+15", true, 1e15},
        {"Infinity", true, inf},
        {"-Infinity", true, -inf},
        {"1e-400", true, 0.0},
        // The largest double written with 15 digits lies just above it.
        {"1.79769313486232E+308", true, std::numeric_limits<double>::max()},
        {"4.9E-324", true, std::numeric_limits<double>::denorm_min()},
    };
    for (const Row& row : rows) {
        const AnnotatedJson v = parsed(row.text);
        // The kind is tested apart from the value, because an integer 1 and a double 1.0 would
        // compare equal once read as a double.
        if (row.isDouble) {
            ASSERT_TRUE(v.is_number_float()) << row.text;
            EXPECT_EQ(v.get<double>(), row.value) << row.text;
        } else {
            ASSERT_TRUE(v.is_number_integer()) << row.text;
        }
    }
    EXPECT_EQ(parsed("9223372036854775807").get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parsed("-9223372036854775808").get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
    // NaN is unequal to itself, so it cannot be a row compared with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(parsed("NaN").get<double>()));
}

// The message tells which kind the token was taken for: `1e` has an exponent and fails as a
// double, while `Inf` has neither point nor exponent and fails as an Int64. One step past either
// Int64 limit is refused instead of wrapping. Overflow and underflow differ for doubles: `1e999`
// is an error, but `1e-400` reads as 0.0 in the test above.
TEST(AnnotatedJsonNumbers, MalformedTokensFailWithTheirText) {
    struct Row {
        const char* text;
        const char* error;
    };
    const std::vector<Row> rows = {
        {"9223372036854775808", "Bad Int64 format with 9223372036854775808"},
        {"-9223372036854775809", "Bad Int64 format with -9223372036854775809"},
        {"12abc", "Bad Int64 format with 12abc"},
        {"-", "Bad Int64 format with -"},
        {"Inf", "Bad Int64 format with Inf"},
        {"+Infinity", "Bad Int64 format with +Infinity"},
        {"1.2.3", "Bad double format with 1.2.3"},
        {"1e", "Bad double format with 1e"},
        {".", "Bad double format with ."},
        {"1e999", "Bad double format with 1e999"},
        {"NaNa", "Bad Int64 format with NaNa"},
        {"[1,2x]", "Bad Int64 format with 2x"},
        {"{\"a\":1.5.5}", "Bad double format with 1.5.5"},
    };
    for (const Row& row : rows) EXPECT_EQ(parseError(row.text), row.error) << row.text;
}

TEST(AnnotatedJsonReading, WhiteSpaceAndCommentsAreSkipped) {
    // The literals join into one text, so the first comment ends at its \n, while the last one is
    // ended by the end of the text itself.
    const AnnotatedJson v = parsed(
        "// a stored value\n"
        "{ /* the wrapped value */ \"$content\" : [ 1 , // one\n"
        "  2 /* two */ ] ,\r\n\t\"$type\":\"x\" } // done");
    EXPECT_EQ(PrintAnnotatedJson(v), "{\"$content\":[1,2],\"$type\":\"x\"}");
    // A text that holds no value at all gets this one message, even when what it holds is a block
    // comment that never closes.
    EXPECT_EQ(parseError(""), "No input");
    EXPECT_EQ(parseError("  \n\t"), "No input");
    EXPECT_EQ(parseError("// nothing but a comment"), "No input");
    EXPECT_EQ(parseError("/* unterminated"), "No input");
}

TEST(AnnotatedJsonReading, TruncatedAndMalformedTextsFailWithAReason) {
    // `5 6` and `{}x` begin with a complete value, so they check that anything left over after it
    // is an error too. The wording of the reasons is left open here; they must just be present and
    // differ from the message for blank input.
    for (const char* text : {"{", "{\"a\"", "{\"a\":", "{\"a\":1", "{\"a\":1,", "[1,", "\"abc", "tru", "nul", "{a:1}",
                             "[1 2]", "{\"a\" 1}", "5 6", "{}x", "\"bad \\q escape\"", "\"\\u12\"", "]"}) {
        const std::string error = parseError(text);
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_NE(error, "No input") << text;
    }
}

TEST(AnnotatedJsonReading, NestingBeyondTheLimitIsRefusedNotRecursedInto) {
    const std::size_t n = kMaxAnnotatedJsonDepth;
    // Exactly n levels still parse and n + 1 do not. The messages below spell out 512, so a change
    // of the constant has to be made in them as well.
    EXPECT_TRUE(ParseAnnotatedJson(std::string(n, '[') + std::string(n, ']')));
    EXPECT_EQ(parseError(std::string(n + 1, '[') + std::string(n + 1, ']')), "Nesting deeper than 512 levels");
    // Far deeper than any stack would take, and never closed.
    std::string hostile;
    for (int i = 0; i < 200000; ++i) hostile += "{\"a\":";
    EXPECT_EQ(parseError(hostile), "Nesting deeper than 512 levels");
    EXPECT_EQ(parseError(std::string(100000, '[')), "Nesting deeper than 512 levels");
}

TEST(AnnotatedJsonReading, AMemberGivenTwiceKeepsItsFirstPlaceAndLastValue) {
    // The order of the printed members is part of the check: removing the first `a` and appending
    // the new one would print `b` first.
    EXPECT_EQ(PrintAnnotatedJson(parsed("{\"a\":1,\"b\":2,\"a\":3}")), "{\"a\":3,\"b\":2}");
}

TEST(AnnotatedJsonStrings, TheWriterEscapesExactlyTheListedCharacters) {
    struct Row {
        // A std::string rather than a C string, so that a row can contain a nul byte. Such a row
        // has to give its length, 7 for `nul\0end`, because construction from a bare literal stops
        // at the nul.
        std::string text;
        std::string stored;
    };
    const std::vector<Row> rows = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {std::string("nul\0end", 7), "\"nul\\0end\""},
        {"\a\b\t\n\f\r", "\"\\a\\b\\t\\n\\f\\r\""},
        // Other control characters, DEL and '/' stay as they are.
        {"\x01\x0b\x1b\x7f/", "\"\x01\x0b\x1b\x7f/\""},
        // Above 127: \u, four lowercase hex digits and one space.
        {"\xc3\xa9", "\"\\u00e9 \""},
        {"\xd0\x9f\xd1\x80\xd0\xb8", "\"\\u041f \\u0440 \\u0438 \""},
        {"\xe2\x82\xac", "\"\\u20ac \""},
        // Outside the basic plane: the two UTF-16 halves.
        {"\xf0\x9f\x98\x80", "\"\\ud83d \\ude00 \""},
        // Bytes that are not UTF-8 are kept as they are.
        {"\xff\xc3", "\"\xff\xc3\""},
    };
    for (const Row& row : rows) EXPECT_EQ(quoted(row.text), row.stored) << row.stored;
}

TEST(AnnotatedJsonStrings, EveryTextReadsBackAsItWasWritten) {
    const std::vector<std::string> texts = {
        "",
        "Привет, мир",  // Cyrillic: every letter escaped with its trailing space
        "mixed ascii и кириллица with spaces  ",
        "quote \" backslash \\ tab \t newline \n nul " + std::string(1, '\0'),
        "\x01\x02\x1f\x7f",
        "emoji \xf0\x9f\x98\x80 and euro \xe2\x82\xac",
        "\xff\xfe broken \xc3 utf-8",
        "ends with a space after an escape: \xc3\xa9 ",
    };
    for (const std::string& text : texts) {
        const auto back = ParseAnnotatedJson(quoted(text));
        ASSERT_TRUE(back) << back.error;
        EXPECT_EQ(back.value->get<std::string>(), text);
    }
}

// The reader takes more than the writer produces: `\/`, uppercase hex digits and unit escapes with
// no space after them. A lone surrogate half becomes U+FFFD, the bytes EF BF BD, and the space
// after it is still dropped.
TEST(AnnotatedJsonStrings, TheReaderTakesEveryEscapeAndDropsOneSpaceAfterAUnitEscape) {
    struct Row {
        const char* stored;
        std::string text;
    };
    const std::vector<Row> rows = {
        {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\a\\0\"", std::string("\"\\/\b\f\n\r\t\a\0", 10)},
        {"\"\\u0041 B\"", "AB"},
        {"\"\\u0041  B\"", "A B"},  // only one space belongs to the escape
        {"\"\\u0041B\"", "AB"},     // written by another writer: no space to drop
        {"\"\\u00E9\"", "\xc3\xa9"},
        {"\"\\ud83d \\ude00 \"", "\xf0\x9f\x98\x80"},
        {"\"\\ud83d\\ude00\"", "\xf0\x9f\x98\x80"},
        {"\"\\ud83d x\"", "\xef\xbf\xbdx"},  // a lone half has no UTF-8 form
        {"\"\\ude00\"", "\xef\xbf\xbd"},
        {"\"raw\ttab and \x01\"", "raw\ttab and \x01"},
    };
    for (const Row& row : rows) EXPECT_EQ(parsed(row.stored).get<std::string>(), row.text) << row.stored;
}

TEST(AnnotatedJsonWriting, TheTextIsCompactAndMemberNamesAreNotEscaped) {
    AnnotatedJson v = AnnotatedJson::object();
    v["na\"me"] = AnnotatedJson::array({1, 2.5, "x", true, nullptr});
    v["b"] = AnnotatedJson::object();
    EXPECT_EQ(PrintAnnotatedJson(v), "{\"na\"me\":[1,2.5,\"x\",true,null],\"b\":{}}");
}

TEST(AnnotatedJsonWriting, DoublesUseFifteenDigitsAndAlwaysLookLikeDoubles) {
    struct Row {
        double value;
        const char* text;
    };
    const std::vector<Row> rows = {
        {0.0, "0.0"},
        {-0.0, "0.0"},
        {1.0, "1.0"},
        {-3.0, "-3.0"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {static_cast<double>(0.8f), "0.800000011920929"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345.0"},
        {1e15, "1E+15"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {1e100, "1E+100"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {99999999999999.99, "100000000000000.0"},
        {999999999999999.9, "1E+15"},
    };
    for (const Row& row : rows) EXPECT_EQ(FormatJsonDouble(row.value), row.text) << row.text;
}
