/*
 * Scans rich-text markup and derives stripped text, character counts and shortened but well-formed
 * prefixes from it. One walker splits the text into tags and characters and hands them in order to
 * a pair of callbacks, so the functions built on it agree on what counts as a tag. The tag reader
 * accepts a colour tag only if the public colour parser accepts its value. The UTF-16 length and
 * the colour wrapper do not look at tags at all.
 */
#include "engine/ui/RichText.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
}};

// Red sits in the top byte and alpha in the lowest: 0xffa500ff gives 255, 165, 0, 255, each
// divided by 255.
Color fromRgba(std::uint32_t v) {
    auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xffu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

enum class TagKind { None, Open, Close };

// The name is a view into the scanned text, so a Tag must not outlive that text.
struct Tag {
    TagKind kind = TagKind::None;
    std::string_view name;  // "b", "i", "size", "color", "material"
    std::size_t length = 0;
};

// Allows a sign only in first place and asks for at least one digit, so "+12" and ".5" pass while
// "-" and "." fail.
bool isNumber(std::string_view v) {
    if (v.empty()) return false;
    bool digit = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (!(c == '.' || (i == 0 && (c == '+' || c == '-')))) return false;
    }
    return digit;
}

// The tag that starts at text[at] (a '<'), or kind None.
Tag readTag(std::string_view text, std::size_t at) {
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return {};
    std::string_view body = text.substr(at + 1, close - at - 1);
    Tag tag;
    // Counts both brackets, so the walker lands just after '>': for "<b>" at offset 0, close is 2
    // and the length 3.
    tag.length = close - at + 1;
    if (!body.empty() && body.front() == '/') {
        body.remove_prefix(1);
        if (body == "b" || body == "i" || body == "size" || body == "color" || body == "material") {
            tag.kind = TagKind::Close;
            tag.name = body;
        }
        // For an unknown name the kind is still None here although the length is set; the walker
        // looks at the kind alone and treats the '<' as text.
        return tag;
    }
    if (body == "b" || body == "i") {
        tag.kind = TagKind::Open;
        tag.name = body;
        return tag;
    }
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) return {};
    const std::string_view name = body.substr(0, eq);
    std::string_view value = body.substr(eq + 1);
    // The size test keeps a single quote character from serving as both the opening and the
    // closing quote.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    bool ok = false;
    if (name == "color") ok = parseRichTextColor(value).has_value();
    else if (name == "size" || name == "material") ok = isNumber(value);
    if (!ok) return {};
    tag.kind = TagKind::Open;
    tag.name = name;
    return tag;
}

// Length of the UTF-8 sequence starting with byte b (1 for stray bytes).
std::size_t sequenceLength(unsigned char b) {
    if (b >= 0xf0 && b < 0xf8) return 4;
    if (b >= 0xe0) return b < 0xf0 ? 3 : 1;
    if (b >= 0xc0) return 2;
    return 1;
}

// Calls onTag(Tag, offset) and onChar(offset, length) over the text in order;
// either returns false to stop.
template <class OnTag, class OnChar>
void walk(std::string_view text, OnTag&& onTag, OnChar&& onChar) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const Tag tag = readTag(text, i);
            if (tag.kind != TagKind::None) {
                if (!onTag(tag, i)) return;
                i += tag.length;
                continue;
            }
        }
        std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        // A sequence cut short by the end of the text is trimmed to the bytes left. n stays at
        // least 1, so the loop always advances.
        if (i + n > text.size()) n = text.size() - i;
        if (!onChar(i, n)) return;
        i += n;
    }
}

}  // namespace

std::optional<Color> parseRichTextColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') return Color::fromHex(value);
    for (const NamedColor& c : kNamedColors)
        if (c.name == value) return fromRgba(c.rgba);
    return std::nullopt;
}

std::string stripRichTextTags(std::string_view text) {
    std::string out;
    // Dropping tags can only shorten the text, so this one reservation is enough.
    out.reserve(text.size());
    walk(
        text, [](const Tag&, std::size_t) { return true; },
        [&](std::size_t at, std::size_t n) {
            out.append(text.substr(at, n));
            return true;
        });
    return out;
}

int visibleCharacterCount(std::string_view text) {
    int count = 0;
    walk(
        text, [](const Tag&, std::size_t) { return true; },
        [&](std::size_t, std::size_t) {
            ++count;
            return true;
        });
    return count;
}

// Opening tags are held back in `deferred` until a character follows them, so that no empty pairs
// are written. The deferred tags are always the last entries of `open`. For "<b>ab</b>" and count
// 1, 'a' releases "<b>", 'b' stops the walk, and the loop at the end adds "</b>".
std::string richTextPrefix(std::string_view text, int count) {
    std::string out;
    out.reserve(text.size());
    std::vector<std::string_view> open;      // written and not yet closed
    std::vector<std::string_view> deferred;  // opening tags waiting for a character to show
    int shown = 0;
    walk(
        text,
        [&](const Tag& tag, std::size_t at) {
            if (tag.kind == TagKind::Open) {
                deferred.push_back(text.substr(at, tag.length));
                open.push_back(tag.name);
                return true;
            }
            // Only the innermost open tag can be closed; a closing tag with another name leaves
            // the stack alone.
            if (open.empty() || open.back() != tag.name) {
                out.append(text.substr(at, tag.length));  // a stray closing tag stays as it was
                return true;
            }
            open.pop_back();
            // If anything is deferred, its last entry is the tag just popped from `open`, so
            // removing both keeps the two lists in step.
            if (!deferred.empty()) deferred.pop_back();  // opened and closed around nothing shown: drop both
            else out.append(text.substr(at, tag.length));
            return true;
        },
        [&](std::size_t at, std::size_t n) {
            // Stopping at the next character, not right after the last one shown, lets closing
            // tags that directly follow the last one be copied from the text.
            if (shown >= count) return false;
            for (std::string_view t : deferred) out.append(t);
            deferred.clear();
            out.append(text.substr(at, n));
            ++shown;
            return true;
        });
    // Close what was written; tags still deferred were never written.
    for (std::size_t i = open.size() - deferred.size(); i-- > 0;) {
        out += "</";
        out += open[i];
        out += '>';
    }
    return out;
}

int utf16Length(std::string_view text) {
    int units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        // Four-byte sequences are code points above U+FFFF, which UTF-16 stores as a surrogate
        // pair; "a" followed by one of them gives 3.
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::string colorize(std::string_view text, Color color) {
    std::string out = "<color=#" + color.toHexRGBA() + ">";
    out.append(text);
    out += "</color>";
    return out;
}

}  // namespace engine
