#include "foundation/profile/AnnotatedJson.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Game::GlobalComponent {

namespace {

// Wider than the JSON standard, which allows neither \v nor \f here. The fixed list keeps the
// result independent of the locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// What ends a number token.
bool isSeparator(char c) { return isSpace(c) || c == ',' || c == '}' || c == ']'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string describeChar(char c) {
    // Without the unsigned step a byte such as 0xFF could be negative as a char and print as
    // 0xffffffff.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) return std::string("'") + c + "'";
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02x", u);
    return buf;
}

// Picks the length from the size of the code point: U+20AC is below 0x10000 and becomes E2 82 AC.
// Surrogates are not checked for here; parseString replaces them before calling.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at text[i]; returns its length (0
// when the bytes there are not well-formed UTF-8) and the code point.
std::size_t decodeUtf8(std::string_view text, std::size_t i, std::uint32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const std::size_t left = text.size() - i;
    const unsigned char b0 = b(0);
    // Tests the bound before reading, so a sequence cut off by the end of the text yields 0
    // instead of a read past it.
    const auto cont = [&](std::size_t k) { return k < left && (b(k) & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!cont(1)) return 0;
        cp = ((b0 & 0x1Fu) << 6) | (b(1) & 0x3Fu);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (b0 == 0xE0 && b(1) < 0xA0) return 0;   // overlong
        if (b0 == 0xED && b(1) >= 0xA0) return 0;  // surrogate halves
        cp = ((b0 & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if (b0 == 0xF0 && b(1) < 0x90) return 0;   // overlong
        if (b0 == 0xF4 && b(1) >= 0x90) return 0;  // above U+10FFFF
        cp = ((b0 & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
        return 4;
    }
    // Plain ASCII lands here too, since no branch takes a lead byte below 0x80. The caller has to
    // deal with ASCII first.
    return 0;
}

// The trailing space belongs to the escape, and readHexUnit drops exactly one. An é followed by a
// real space is therefore written with two spaces and read back with one.
void appendUnitEscape(std::string& out, std::uint32_t unit) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\u%04x ", unit);
    out += buf;
}

// Digits of an integer token: [+-]?[0-9]+, within the signed 64-bit range.
bool parseInt64Token(std::string_view token, std::int64_t& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    if (i == token.size()) return false;
    // The negative side reaches one further, so that -9223372036854775808 is accepted.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(INT64_MAX);
    std::uint64_t value = 0;
    for (; i < token.size(); ++i) {
        if (!isDigit(token[i])) return false;
        const auto d = static_cast<std::uint64_t>(token[i] - '0');
        // Tests before multiplying, so value can never wrap. With 922337203685477580 read so far,
        // a last digit 7 passes for a positive number, but 8 lowers the quotient to
        // 922337203685477579 and is refused.
        if (value > (limit - d) / 10) return false;
        value = value * 10 + d;
    }
    // Negates while still unsigned: for a magnitude of 2^63 a signed negation would overflow.
    out = negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
    return true;
}

// A decimal token: [+-]? (digits [. digits] | . digits) ([eE] [+-]? digits)?
bool isDecimalToken(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "+" do
    // not.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

// Whether a decimal token that is out of the double's range lies above it
// (true) or below the smallest subnormal (false): compares the position of
// the first significant digit, shifted by the exponent, with the decimal point.
bool decimalTokenOverflows(std::string_view t) {
    // Expects a token that isDecimalToken accepted, hence no test for empty text. "1e400" has
    // magnitude 1 + 400 = 401 and overflows; "0.001e-400" has -2 - 400 = -402 and does not.
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    long long magnitude = 0;
    bool seenNonZero = false;
    for (; i < t.size() && isDigit(t[i]); ++i) {
        if (t[i] != '0') seenNonZero = true;
        if (seenNonZero) ++magnitude;
    }
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && isDigit(t[i]); ++i) {
            // Once a significant digit is seen, further decimals cannot move its position.
            if (seenNonZero) break;
            if (t[i] != '0') seenNonZero = true;
            else --magnitude;
        }
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
        long long exponent = 0;
        // Digits stop counting once the exponent has reached a thousand million, which keeps it
        // from overflowing however long the token is and still decides the sign of the sum.
        for (; i < t.size(); ++i)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (t[i] - '0');
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

bool parseDoubleToken(std::string_view token, double& out) {
    if (token == "Infinity") return out = std::numeric_limits<double>::infinity(), true;
    if (token == "-Infinity") return out = -std::numeric_limits<double>::infinity(), true;
    if (token == "NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
    if (!isDecimalToken(token)) return false;
    // std::from_chars does not accept a leading plus sign.
    std::string_view digits = token[0] == '+' ? token.substr(1) : token;
    const bool negative = digits[0] == '-';
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    auto r = std::from_chars(first, last, out);
    if (r.ec == std::errc() && r.ptr == last) return true;
    // This one code covers both too large and too small, and leaves `out` unset, so the cases
    // below must tell the two apart and fill it in.
    if (r.ec != std::errc::result_out_of_range) return false;
    if (!decimalTokenOverflows(digits)) {
        out = negative ? -0.0 : 0.0;  // below the smallest subnormal
        return true;
    }
    // The 15-digit text of the largest double ("1.79769313486232E+308") lies
    // just above it; read such texts as the largest double rather than refuse
    // what the writer itself produced.
    long double wide = 0;
    // A second reading in a wider type shows how far above the limit the token lies.
    // "1.79769313486232E+308" is within the bound and becomes the largest double; "1.8e308" is
    // beyond it and refused.
    auto w = std::from_chars(first, last, wide);
    if (w.ec == std::errc() && w.ptr == last && std::fabs(wide) <= 1.79769313486232e308L) {
        out = negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
        return true;
    }
    return false;
}

bool numberFromToken(std::string_view token, AnnotatedJson& out, std::string& error) {
    // The spelling decides the type, not the value: "1" is an integer, "1.0" and "1e0" are
    // doubles. An integer outside the 64-bit range is an error and is not turned into a double.
    const bool isDouble = token.find_first_of(".eE") != std::string_view::npos || token == "Infinity" ||
                          token == "-Infinity" || token == "NaN";
    if (isDouble) {
        double d = 0;
        if (!parseDoubleToken(token, d)) {
            error = "Bad double format with " + std::string(token);
            return false;
        }
        out = d;
        return true;
    }
    std::int64_t i = 0;
    if (!parseInt64Token(token, i)) {
        error = "Bad Int64 format with " + std::string(token);
        return false;
    }
    out = i;
    return true;
}

// Made for one run over one text: run() does not reset the position or the error. The text is held
// as a view and must stay alive until run() returns.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Fills either `value` or `error` of the result, never both. White space and comments may
    // surround the value; anything else after it is an error, so "1 2" fails.
    AnnotatedJsonParse run() {
        AnnotatedJsonParse result;
        skipSpace();
        if (pos_ == text_.size()) {
            result.error = "No input";
            return result;
        }
        AnnotatedJson value;
        if (parseValue(value, 0)) {
            skipSpace();
            if (pos_ != text_.size()) fail("Unexpected text after the value at position " + std::to_string(pos_));
        }
        // Catches a failed parse and trailing text alike; in both cases a value already built is
        // dropped.
        if (!error_.empty()) {
            result.error = std::move(error_);
            return result;
        }
        result.value = std::move(value);
        return result;
    }

private:
    // Keeps the first message, the one nearest the cause. Returning false lets callers record the
    // error and leave in one statement.
    bool fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    // Must not be called at the end of the text; callers test atEnd() first.
    char peek() const { return text_[pos_]; }

    // Treats comments of both styles as white space, in any sequence. A block comment that is
    // never closed swallows the rest of the text, which the caller then sees as the end of input.
    // A lone slash is left in place for the caller to reject.
    void skipSpace() {
        while (!atEnd()) {
            const char c = peek();
            if (isSpace(c)) {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                const std::size_t eol = text_.find('\n', pos_ + 2);
                pos_ = eol == std::string_view::npos ? text_.size() : eol + 1;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                const std::size_t close = text_.find("*/", pos_ + 2);
                pos_ = close == std::string_view::npos ? text_.size() : close + 2;
            } else {
                return;
            }
        }
    }

    // Moves past `c` when it is the next character after white space; on a mismatch the position
    // stays on the offending character so that the message can name it.
    bool expect(char c, const char* what) {
        skipSpace();
        if (atEnd()) return fail(std::string("Unexpected end of input, expected ") + what);
        if (peek() != c)
            return fail("Unexpected character " + describeChar(peek()) + " at position " + std::to_string(pos_) +
                        ", expected " + what);
        ++pos_;
        return true;
    }

    // `depth` is the number of containers already open around this value. Objects and arrays get
    // one more and check it against the limit, which bounds the recursion.
    bool parseValue(AnnotatedJson& out, std::size_t depth) {
        skipSpace();
        if (atEnd()) return fail("Unexpected end of input, expected a value");
        const char c = peek();
        switch (c) {
            case '{': return parseObject(out, depth + 1);
            case '[': return parseArray(out, depth + 1);
            case '"': {
                std::string s;
                if (!parseString(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return parseLiteral("true", AnnotatedJson(true), out);
            case 'f': return parseLiteral("false", AnnotatedJson(false), out);
            case 'n': return parseLiteral("null", AnnotatedJson(nullptr), out);
            default: break;
        }
        if (isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'I' || c == 'N') return parseNumber(out);
        return fail("Unexpected character " + describeChar(c) + " at position " + std::to_string(pos_));
    }

    bool parseLiteral(std::string_view word, AnnotatedJson value, AnnotatedJson& out) {
        // Compares just the letters of the word. For "truex" the value is accepted and the "x" is
        // then reported by whoever looks for a comma, a bracket or the end.
        if (text_.substr(pos_, word.size()) != word)
            return fail("Unexpected character " + describeChar(peek()) + " at position " + std::to_string(pos_));
        pos_ += word.size();
        out = std::move(value);
        return true;
    }

    // Takes everything up to the next separator before converting, so "12abc" is reported as one
    // bad token and not as 12 with something behind it.
    bool parseNumber(AnnotatedJson& out) {
        const std::size_t start = pos_;
        while (!atEnd() && !isSeparator(peek())) ++pos_;
        std::string error;
        if (!numberFromToken(text_.substr(start, pos_ - start), out, error)) return fail(std::move(error));
        return true;
    }

    // Expects the position on the first hex digit and moves it only on success. The error position
    // in parseString and its return after a failed pair depend on that.
    bool readHexUnit(std::uint32_t& unit) {
        if (pos_ + 4 > text_.size()) return false;
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = text_[pos_ + k];
            unit <<= 4;
            if (isDigit(h)) unit |= static_cast<std::uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f') unit |= static_cast<std::uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') unit |= static_cast<std::uint32_t>(h - 'A' + 10);
            else return false;
        }
        pos_ += 4;
        // The writer puts one space after every \uXXXX; it is not part of the text.
        if (!atEnd() && peek() == ' ') ++pos_;
        return true;
    }

    // Starts on the opening quote and appends to `out`, so callers pass an empty string. Bytes
    // other than quotes and backslashes are copied unchanged, line breaks included.
    bool parseString(std::string& out) {
        const std::size_t open = pos_++;
        while (true) {
            if (atEnd()) return fail("Unterminated string starting at position " + std::to_string(open));
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) return fail("Unterminated string starting at position " + std::to_string(open));
            const char e = text_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case '0': out += '\0'; break;
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t unit = 0;
                    // A failed readHexUnit has not moved the position, so two back is the
                    // backslash of this escape.
                    if (!readHexUnit(unit)) return fail("Bad \\u escape at position " + std::to_string(pos_ - 2));
                    if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
                        const std::size_t back = pos_;
                        pos_ += 2;
                        std::uint32_t low = 0;
                        if (readHexUnit(low) && low >= 0xDC00 && low <= 0xDFFF) {
                            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                            break;
                        }
                        pos_ = back;  // not a pair: the next escape stands on its own
                    }
                    // A surrogate half without its partner has no UTF-8 form.
                    appendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit);
                    break;
                }
                default:
                    return fail("Bad escape sequence \\" + std::string(1, e) + " at position " +
                                std::to_string(pos_ - 2));
            }
        }
    }

    // Collects the members in a list, with an index from name to place. A repeated name overwrites
    // the value but keeps the first place: {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
    bool parseObject(AnnotatedJson& out, std::size_t depth) {
        if (depth > kMaxAnnotatedJsonDepth)
            return fail("Nesting deeper than " + std::to_string(kMaxAnnotatedJsonDepth) + " levels");
        ++pos_;  // '{'
        std::vector<std::pair<std::string, AnnotatedJson>> members;
        std::unordered_map<std::string, std::size_t> index;
        skipSpace();
        if (!atEnd() && peek() == '}') {
            ++pos_;
        } else {
            while (true) {
                // Reached again after each comma, so a name must follow and a trailing comma as in
                // {"a":1,} is refused.
                skipSpace();
                if (atEnd()) return fail("Unexpected end of input, expected a member name");
                if (peek() != '"')
                    return fail("Unexpected character " + describeChar(peek()) + " at position " +
                                std::to_string(pos_) + ", expected a member name");
                std::string name;
                if (!parseString(name)) return false;
                if (!expect(':', "':'")) return false;
                AnnotatedJson value;
                if (!parseValue(value, depth)) return false;
                // The index keeps its own copy of the name, because the original is moved into the
                // list on the next line. When the name is already known, `it` leads to its earlier
                // place.
                auto [it, added] = index.try_emplace(name, members.size());
                if (added) members.emplace_back(std::move(name), std::move(value));
                else members[it->second].second = std::move(value);
                skipSpace();
                if (atEnd()) return fail("Unexpected end of input, expected ',' or '}'");
                const char c = text_[pos_++];
                if (c == '}') break;
                if (c != ',')
                    return fail("Unexpected character " + describeChar(c) + " at position " + std::to_string(pos_ - 1) +
                                ", expected ',' or '}'");
            }
        }
        out = AnnotatedJson::object();
        auto& object = out.get_ref<AnnotatedJson::object_t&>();
        object.reserve(members.size());
        // Names are unique already; append without the map's own lookups.
        for (auto& m : members) object.emplace_back(std::move(m.first), std::move(m.second));
        return true;
    }

    // Fills `out` in place, unlike parseObject. After an error it may hold the first items, which
    // run() discards.
    bool parseArray(AnnotatedJson& out, std::size_t depth) {
        if (depth > kMaxAnnotatedJsonDepth)
            return fail("Nesting deeper than " + std::to_string(kMaxAnnotatedJsonDepth) + " levels");
        ++pos_;  // '['
        out = AnnotatedJson::array();
        auto& items = out.get_ref<AnnotatedJson::array_t&>();
        skipSpace();
        if (!atEnd() && peek() == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            // A fresh value for each item, as it is moved away below. A trailing comma fails here,
            // since "]" starts no value.
            AnnotatedJson value;
            if (!parseValue(value, depth)) return false;
            items.push_back(std::move(value));
            skipSpace();
            if (atEnd()) return fail("Unexpected end of input, expected ',' or ']'");
            const char c = text_[pos_++];
            if (c == ']') return true;
            if (c != ',')
                return fail("Unexpected character " + describeChar(c) + " at position " + std::to_string(pos_ - 1) +
                            ", expected ',' or ']'");
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    // Empty means that nothing has failed; run() decides by this alone.
    std::string error_;
};

// Writes the tree without any white space, recursing into arrays and objects and keeping members
// in their stored order.
void print(std::string& out, const AnnotatedJson& v) {
    using T = AnnotatedJson::value_t;
    switch (v.type()) {
        case T::null: out += "null"; return;
        case T::boolean: out += v.get<bool>() ? "true" : "false"; return;
        case T::number_integer: out += std::to_string(v.get<std::int64_t>()); return;
        // The parser stores signed integers only, so this case serves trees that were built in
        // other ways.
        case T::number_unsigned: out += std::to_string(v.get<std::uint64_t>()); return;
        case T::number_float: out += FormatJsonDouble(v.get<double>()); return;
        case T::string: AppendQuotedString(out, v.get_ref<const std::string&>()); return;
        case T::array: {
            out += '[';
            bool first = true;
            for (const auto& item : v) {
                if (!first) out += ',';
                first = false;
                print(out, item);
            }
            out += ']';
            return;
        }
        case T::object: {
            out += '{';
            bool first = true;
            for (const auto& [name, item] : v.get_ref<const AnnotatedJson::object_t&>()) {
                if (!first) out += ',';
                first = false;
                out += '"';
                out += name;  // member names are written as they are
                out += "\":";
                print(out, item);
            }
            out += '}';
            return;
        }
        // Kinds that have no JSON text, such as binary data, come out as null.
        default: out += "null"; return;
    }
}

}  // namespace

AnnotatedJsonParse ParseAnnotatedJson(std::string_view text) { return Parser(text).run(); }

// The token must be the bare number: nothing is trimmed, so " 5" is an error, as is an empty
// token.
AnnotatedJsonParse ParseAnnotatedJsonNumber(std::string_view token) {
    AnnotatedJsonParse result;
    AnnotatedJson value;
    if (token.empty()) {
        result.error = "No input";
        return result;
    }
    if (numberFromToken(token, value, result.error)) result.value = std::move(value);
    return result;
}

std::string PrintAnnotatedJson(const AnnotatedJson& value) {
    std::string out;
    print(out, value);
    return out;
}

// Lets printf do the rounding, then lays the digits out anew: plain notation for exponents from -4
// up to significantDigits - 1, otherwise a form such as "1E+15". With 15 digits, 1234.5 gives the
// digits 12345 and exponent 3, hence "1234.5".
std::string FormatGeneralNumber(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal as well, so its sign is not printed.
    if (value == 0) return "0";
    if (significantDigits < 1) significantDigits = 1;
    // 17 digits are enough to tell any two doubles apart, and the limit also keeps the text well
    // within the 48 characters of the buffer.
    if (significantDigits > 17) significantDigits = 17;
    // "d.ddddde±x": correctly rounded digits of the exact binary value.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, value);
    std::string_view s(buf);
    std::string out;
    std::size_t i = 0;
    if (s[0] == '-') {
        out += '-';
        ++i;
    }
    std::string digits;
    for (; i < s.size() && s[i] != 'e'; ++i)
        if (isDigit(s[i])) digits += s[i];
    // Read after rounding, which can raise it: 9.9996 at four digits is "1.000e+01", so the
    // exponent is 1 and the result "10".
    const int exponent = std::atoi(buf + i + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());
    if (exponent > -5 && exponent < significantDigits) {
        if (exponent >= 0) {
            // The digits end before the units place, so zeros stripped above are put back: 1200
            // has digits "12" and exponent 3 and gets 3 + 1 - 2 = 2 zeros.
            if (n <= exponent + 1) {
                out += digits;
                out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
            } else {
                out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
                out += '.';
                out.append(digits, static_cast<std::size_t>(exponent + 1));
            }
        } else {
            out += "0.";
            // For 0.00012 the exponent is -4, which gives three zeros before the digits "12".
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (n > 1) {
        out += '.';
        out.append(digits, 1);
    }
    char exp[16];
    // At least two exponent digits, as in "1E-05"; larger exponents take three, as in "1E+300".
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    out += exp;
    return out;
}

// Adds ".0" to whole numbers so that they are read back as doubles: 3 becomes "3.0", while "1E+20"
// is already recognisable. Digits beyond the fifteenth are lost, so 0.1 + 0.2 is written as "0.3".
std::string FormatJsonDouble(double value) {
    std::string text = FormatGeneralNumber(value, 15);
    if (std::isfinite(value) && text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

double RoundFloatToSevenDigits(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[32];
    // One digit before the point and six after it make seven. 0.1f widens to 0.10000000149...,
    // prints as "1.000000e-01" and is read back as the double 0.1.
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
    double rounded = 0;
    const auto r = std::from_chars(buf, buf + std::char_traits<char>::length(buf), rounded);
    if (r.ec != std::errc()) return static_cast<double>(value);
    return rounded;
}

// Narrows with explicit results for values beyond the largest float, because C++ leaves a cast
// outside the float's range undefined.
float NarrowToFloat(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    if (std::fabs(value) <= kMax) return static_cast<float>(value);
    // Halfway between the largest float and 2^128: from there on IEEE rounding
    // gives infinity.
    const double halfway = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    const float max = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    // 3.4028235e38 lies slightly above the largest float but below the halfway point, so it
    // becomes the largest float. The halfway value itself already gives infinity.
    if (std::fabs(value) < halfway) return value < 0 ? -max : max;
    return value < 0 ? -inf : inf;
}

void AppendQuotedString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x80) {
            switch (u) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                // The parser takes a single 0 after the backslash, so a NUL followed by the digit
                // 1 is written as \01 and still reads back as two characters.
                case 0: out += "\\0"; break;
                case 7: out += "\\a"; break;
                case 8: out += "\\b"; break;
                case 9: out += "\\t"; break;
                case 10: out += "\\n"; break;
                case 12: out += "\\f"; break;
                case 13: out += "\\r"; break;
                default: out += static_cast<char>(u); break;
            }
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t len = decodeUtf8(text, i, cp);
        if (len == 0) {
            // Not UTF-8: the byte is kept as it is, so the text round-trips.
            out += static_cast<char>(u);
            ++i;
            continue;
        }
        if (cp < 0x10000) {
            appendUnitEscape(out, cp);
        } else {
            // Reverses the sum in parseString: for U+10FFFF, v is 0xFFFFF and the halves are
            // 0xDBFF and 0xDFFF. They must follow each other directly, or the parser will not join
            // them.
            const std::uint32_t v = cp - 0x10000;
            appendUnitEscape(out, 0xD800 + (v >> 10));
            appendUnitEscape(out, 0xDC00 + (v & 0x3FF));
        }
        i += len;
    }
    out += '"';
}

}  // namespace Game::GlobalComponent
