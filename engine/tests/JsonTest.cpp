#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/io/Json.hpp"

using namespace engine;

TEST(Json, ParsesValidTextIntoATreeThatComparesDeeply) {
    const Json a = parseJson(R"({"b": [1, 2, {"c": null}], "a": "x"})");
    const Json b = parseJson(R"({"a":"x","b":[1,2,{"c":null}]})");
    EXPECT_EQ(a, b);                                               // member order does not matter
    EXPECT_NE(a, parseJson(R"({"a":"x","b":[2,1,{"c":null}]})"));  // element order does
    EXPECT_EQ(a["b"][1].get<int>(), 2);
}

TEST(Json, BadTextIsRefusedWithAReason) {
    const std::vector<std::string> bad = {
        "",         "   ",         "{",           "[1, 2,]",    "{'a': 1}",  "nul",
        "{} extra", "// note\n{}", "{\"a\": 01}", "[\"\xff\"]", "{\"a\" 1}", "1e99999",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        const JsonParseResult r = tryParseJson(text);
        EXPECT_FALSE(r.value.has_value());
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.error.find("[json.exception"), std::string::npos);
        try {
            parseJson(text);
            ADD_FAILURE() << "no error raised";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid JSON: " + r.error);
        }
    }
}

TEST(Json, HostileNestingIsRefusedBeforeParsing) {
    const std::vector<std::string> hostile = {
        std::string(100000, '['),
        std::string(100000, '[') + std::string(100000, ']'),
        [] {
            std::string s;
            for (int i = 0; i < 100000; ++i) s += "{\"a\":";
            return s;
        }(),
    };
    for (const std::string& text : hostile) {
        const JsonParseResult r = tryParseJson(text);
        EXPECT_FALSE(r.value.has_value());
        EXPECT_NE(r.error.find("nesting deeper than 512"), std::string::npos) << r.error;
    }
}

TEST(Json, TheDepthLimitIsExactAndIgnoresBracketsInsideStrings) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(tryParseJson(nested(kMaxJsonDepth)));
    EXPECT_FALSE(tryParseJson(nested(kMaxJsonDepth + 1)));
    EXPECT_TRUE(tryParseJson(nested(3), 3));
    EXPECT_FALSE(tryParseJson(nested(4), 3));

    // Brackets in strings, escaped quotes included, are not nesting.
    const std::string inString = "[\"" + std::string(2000, '[') + "\\\"" + std::string(2000, '{') + "\"]";
    const JsonParseResult r = tryParseJson(inString);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(jsonNestingDepth(inString), 1u);
    EXPECT_EQ(jsonNestingDepth("\"\\\\\" [[ ]]"), 2u);  // a quote after two backslashes ends the string
}

TEST(Json, PrettyTextIndentsByFourSpaces) {
    const Json value = parseJson(R"({"a":1,"b":[2,3]})");
    EXPECT_EQ(prettyJson(value), "{\n    \"a\": 1,\n    \"b\": [\n        2,\n        3\n    ]\n}");
    EXPECT_EQ(compactJson(value), R"({"a":1,"b":[2,3]})");
    EXPECT_EQ(parseJson(prettyJson(value)), value);
}

TEST(Json, PrintingSurvivesInvalidUtf8InStrings) {
    Json value = {{"name", std::string("bad \xff byte")}};
    std::string text;
    EXPECT_NO_THROW(text = compactJson(value));
    EXPECT_EQ(text, "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
    EXPECT_NO_THROW(prettyJson(value));
}

TEST(JsonNul, ATextWithANulByteIsRefusedWhole) {
    const std::string text("{\"temp\":0}\0garbage", 19);
    engine::JsonParseResult r = engine::tryParseJson(text);
    EXPECT_FALSE(r.value.has_value());
    EXPECT_NE(r.error.find("NUL"), std::string::npos);
}
