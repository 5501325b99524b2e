#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The text layer of the annotated JSON that the stored profile, the camera
// configuration files, the quest list and the dialogs are written in.
//
// The tree keeps object members in text order. Integers are 64-bit
// (number_integer), every other number is a double (number_float, NaN and the
// infinities included); the tree never holds unsigned numbers.
//
// Reading differs from strict JSON:
//  - white space, "//" line comments and "/* */" block comments are skipped;
//  - a number is the run of characters up to the next white space, ',', '}'
//    or ']'; it is a double when it holds '.', 'e' or 'E' or is "Infinity",
//    "-Infinity" or "NaN", otherwise a 64-bit integer;
//  - strings take \0 and \a besides the JSON escapes, keep raw control
//    characters and raw bytes as they are, and drop the one space that the
//    writer puts after every \uXXXX;
//  - a member name given twice keeps its first position and its last value.
// Failures are values, never exceptions: "No input" for empty text (or only
// white space and comments), "Bad double format with <token>", "Bad Int64
// format with <token>", and a message with the position for anything else.
//
// Writing is compact (no white space); member names are written as they
// are, without escaping; strings escape '"', '\\', and the characters 0, 7,
// 8, 9, 10, 12 and 13 (as \0 \a \b \t \n \f \r); every UTF-16 unit above 127
// becomes "\u" + four lowercase hex digits + one space; bytes that are not
// UTF-8 and all other characters are written as they are.

namespace Game::GlobalComponent {

using AnnotatedJson = nlohmann::ordered_json;

// Deepest nesting of objects and arrays that reading accepts.
inline constexpr std::size_t kMaxAnnotatedJsonDepth = 512;

struct AnnotatedJsonParse {
    std::optional<AnnotatedJson> value;  // set on success
    std::string error;                   // empty on success

    explicit operator bool() const { return value.has_value(); }
};

AnnotatedJsonParse ParseAnnotatedJson(std::string_view text);

std::string PrintAnnotatedJson(const AnnotatedJson& value);

// The text of a double as the writer stores it: at most 15 significant digits
// in the general form (exponent form "1E-05", "1.5E+20" below 1e-4 and from
// 1e15 on), ".0" appended when there is no '.', 'e' or 'E'; "Infinity",
// "-Infinity", "NaN". Negative zero is written "0.0".
std::string FormatJsonDouble(double value);

// The general number text with `significantDigits` digits (15 for a double,
// 7 for a float): FormatJsonDouble without the ".0" and with the given digits.
std::string FormatGeneralNumber(double value, int significantDigits);

// The float rounded to 7 significant decimal digits, as the nearest double.
// Finite values only; the caller keeps the largest floats, infinities and NaN.
double RoundFloatToSevenDigits(float value);

// Narrows a double to float without undefined behaviour: values beyond the
// largest float round to it or to infinity as IEEE rounding does; NaN stays NaN.
float NarrowToFloat(double value);

// Appends `text` quoted and escaped as the writer stores strings.
void AppendQuotedString(std::string& out, std::string_view text);

// Parses a number token as the reader does: the token must be the whole text.
// Gives an Int64 or a double tree, or the failure text.
AnnotatedJsonParse ParseAnnotatedJsonNumber(std::string_view token);

}  // namespace Game::GlobalComponent
