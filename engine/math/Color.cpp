/*
 * Converts colours to and from hex text. Parsing reads two digits at a time and gives up at the
 * first bad one, while formatting clamps, rounds and appends one channel after another, so the
 * RGBA form is the RGB form plus alpha.
 */
#include "engine/math/Color.hpp"

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Channel value 0..255 of two hex digits at text[at], or -1.
int hexByte(std::string_view text, std::size_t at) {
    const int hi = hexDigit(text[at]);
    const int lo = hexDigit(text[at + 1]);
    // Test both digits before combining them: "1G" would otherwise give 1 * 16 - 1 = 15, a
    // valid-looking channel.
    if (hi < 0 || lo < 0) return -1;
    return hi * 16 + lo;
}

void appendHexByte(std::string& out, float channel) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const int v = mathf::roundToInt(mathf::clamp01(channel) * 255.0f);
    out += kDigits[(v >> 4) & 0xF];
    out += kDigits[v & 0xF];
}

}  // namespace

std::optional<Color> Color::fromHex(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts at 255 because six digits fill just the first three entries; "#FF8000" becomes
    // (1, 128/255, 0, 1).
    int channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 < digits.size(); ++i) {
        channels[i] = hexByte(digits, i * 2);
        if (channels[i] < 0) return std::nullopt;
    }
    return Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

std::string Color::toHexRGB() const {
    std::string out;
    out.reserve(6);
    appendHexByte(out, r);
    appendHexByte(out, g);
    appendHexByte(out, b);
    return out;
}

std::string Color::toHexRGBA() const {
    std::string out = toHexRGB();
    appendHexByte(out, a);
    return out;
}

}  // namespace engine
