/*
 * Turns text into JSON trees and back. Parsing first scans the raw text for its nesting depth,
 * because the parser and later tree walks should only meet trees of bounded depth. tryParseJson
 * reports failure as a message, and parseJson turns that message into an exception.
 */
#include "engine/io/Json.hpp"

#include "engine/core/Error.hpp"

namespace engine {

// Counts without checking the syntax: "[}" gives 1, and the parser is left to reject it. In
// [{"a":"]"}] the quoted bracket is skipped, so the result is 2.
std::size_t jsonNestingDepth(std::string_view text, std::size_t stopAbove) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    // With a limit of 512 the scan ends at the 513th open level and returns 513.
                    if (deepest > stopAbove) return deepest;
                }
                break;
            case ']':
            case '}':
                // A stray closing bracket must not wrap the unsigned depth round to a huge value.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the id
// means nothing to a reader of our logs.
std::string stripExceptionId(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        // "[json.exception.parse_error.101] parse error" becomes "parse error"; text without "] "
        // stays whole.
        const std::size_t close = text.find("] ");
        if (close != std::string_view::npos) text.remove_prefix(close + 2);
    }
    return std::string(text);
}

}  // namespace

JsonParseResult tryParseJson(std::string_view text, std::size_t maxDepth) {
    JsonParseResult result;
    // The parser stops at a NUL byte as if the text ended there; JSON text
    // never holds one outside an escape, so such a text is refused whole.
    if (text.find('\0') != std::string_view::npos) {
        result.error = "a NUL byte in the text";
        return result;
    }
    const std::size_t depth = jsonNestingDepth(text, maxDepth);
    if (depth > maxDepth) {
        result.error = "nesting deeper than " + std::to_string(maxDepth) + " levels";
        return result;
    }
    try {
        result.value = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        result.error = stripExceptionId(e.what());
    }
    return result;
}

Json parseJson(std::string_view text, std::size_t maxDepth) {
    JsonParseResult result = tryParseJson(text, maxDepth);
    if (!result.value) throw Error("Invalid JSON: " + result.error);
    return std::move(*result.value);
}

std::string prettyJson(const Json& value) { return value.dump(4, ' ', false, Json::error_handler_t::replace); }

std::string compactJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace engine
