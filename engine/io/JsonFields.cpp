/*
 * Tracks a nested read as one path string plus a stack of its earlier lengths, so each push needs
 * its own pop; also turns floats into doubles that print briefly.
 */
#include "engine/io/JsonFields.hpp"

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.hpp"

namespace engine {

void JsonReader::pushMember(std::string_view name) {
    // For "parts[2].speed" the marks are 0, 5 and 8; one pop cuts the path back to "parts[2]".
    marks_.push_back(path_.size());
    if (!path_.empty()) path_ += '.';
    path_ += name;
}

void JsonReader::pushIndex(std::size_t index) {
    marks_.push_back(path_.size());
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
}

void JsonReader::pop() {
    if (marks_.empty()) return;
    path_.resize(marks_.back());
    marks_.pop_back();
}

void JsonReader::mismatch(std::string_view expected, const Json& value) {
    ++warnings_;
    std::string held;
    if (value.is_structured()) {
        held = value.is_array() ? "an array" : "an object";
    } else {
        std::string text = compactJson(value);
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        held = std::string(value.type_name()) + " " + text;
    }
    std::string line = source_.empty() ? std::string("JSON") : source_;
    // An empty path means the document's root itself did not fit, so there is no field to name.
    if (path_.empty()) line += ": expects " + std::string(expected) + " but holds " + held;
    else
        line += ": field '" + path_ + "' expects " + std::string(expected) + " but holds " + held +
                "; it keeps its default";
    log::warning(line);
}

namespace detail {

// Widening 0.1f directly would give 0.10000000149011612; going through the text "0.1" avoids those
// digits.
double floatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = static_cast<double>(value);
    std::from_chars(buffer, written.ptr, result);
    return result;
}

}  // namespace detail

}  // namespace engine
