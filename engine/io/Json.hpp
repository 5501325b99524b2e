#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/JsonFwd.hpp"

namespace engine {

// The generic JSON tree. Objects keep their members sorted by name, so two
// trees compare equal (==, deep) whatever order their texts gave the members in.
using Json = nlohmann::json;

// Deepest nesting of arrays and objects that parsing accepts. Everything that
// walks a tree (printing, comparing, the field mapper) recurses, so texts nested
// deeper are refused before they are parsed.
inline constexpr std::size_t kMaxJsonDepth = 512;

// What tryParseJson gives: the tree, or the reason there is none.
struct JsonParseResult {
    std::optional<Json> value;  // set on success
    std::string error;          // empty on success; e.g. "syntax error ... at line 1, column 7"

    explicit operator bool() const { return value.has_value(); }
};

// Parses strict JSON text (no comments, no trailing commas; UTF-8). Never throws.
JsonParseResult tryParseJson(std::string_view text, std::size_t maxDepth = kMaxJsonDepth);

// Parses strict JSON text; throws engine::Error("Invalid JSON: <reason>") when
// the text is not JSON or is nested deeper than maxDepth.
Json parseJson(std::string_view text, std::size_t maxDepth = kMaxJsonDepth);

// Text for people: members on their own lines, four spaces per level.
// Invalid UTF-8 inside strings is written as U+FFFD instead of failing.
std::string prettyJson(const Json& value);

// Text for machines: one line, no spaces. Same UTF-8 rule as prettyJson.
std::string compactJson(const Json& value);

// Deepest nesting of arrays/objects in `text`, counted outside string literals
// (a scalar or empty text is 0). Stops counting once it passes `stopAbove`.
std::size_t jsonNestingDepth(std::string_view text, std::size_t stopAbove = kMaxJsonDepth);

}  // namespace engine
