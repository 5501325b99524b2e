/*
 * Splits joined keys, tests for blank pieces and raises UTF-8 text to capitals. ToUpper decodes
 * one- and two-byte characters, maps them through upper and writes them back with appendUtf8.
 */
#include "ui/localization/LocalizationUtils.hpp"

#include <cstdint>

namespace Game {

// "A~~B" gives "A" and "B". For "A~" the last start equals the text's size, which substr accepts,
// and the empty piece is dropped. Existing entries of the vector stay.
void LocalizationUtils::SplitTextOnKeys(std::string_view text, std::vector<std::string>& keys, bool exceptWhiteSpaces) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t tilde = text.find('~', start);
        const std::size_t end = tilde == std::string_view::npos ? text.size() : tilde;
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty() && !(exceptWhiteSpaces && StringIsWhiteSpaces(piece))) keys.emplace_back(piece);
        if (tilde == std::string_view::npos) break;
        start = tilde + 1;
    }
}

bool LocalizationUtils::StringIsWhiteSpaces(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

namespace {

// Writes at most three bytes, so the code point must be below 0x10000; ToUpper passes values below
// 0x800.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::uint32_t upper(std::uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    // 0xF7 is the division sign, which sits among the letters but has no capital. 0xFF is left out
    // because its capital lies outside Latin-1.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;  // Latin-1 letters
    if (cp >= 0x430 && cp <= 0x44F) return cp - 32;              // а..я
    if (cp >= 0x450 && cp <= 0x45F) return cp - 80;              // ѐ..џ (ё included)
    return cp;
}

}  // namespace

std::string LocalizationUtils::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(upper(b));
            ++i;
            continue;
        }
        // Two- and three-byte sequences hold every letter we raise; anything
        // else (longer or malformed) is copied byte by byte.
        const auto continuation = [&](std::size_t at) {
            return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
        };
        // Lead bytes 0xC0 and 0xC1 only occur in overlong forms, so they are copied unchanged. For
        // ё, the bytes D1 91 decode to 0x451, upper gives 0x401, and D0 81 is written.
        if ((b & 0xE0) == 0xC0 && b >= 0xC2 && continuation(i + 1)) {
            const std::uint32_t cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            appendUtf8(out, upper(cp));
            i += 2;
            continue;
        }
        out += text[i];
        ++i;
    }
    return out;
}

}  // namespace Game
