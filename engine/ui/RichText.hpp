#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.hpp"

namespace engine {

// Rich-text markup kept inside text strings: <b>, <i>, <size=N>,
// <color=#RRGGBB[AA]> or <color=name>, <material=N>, each closed by its
// </tag>. Anything else in angle brackets (or a colour that does not parse)
// is ordinary text. Strings are UTF-8; "characters" are code points.

// A colour of a <color=...> tag: "#RRGGBB", "#RRGGBBAA" or one of the names
// aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, gray,
// lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver,
// teal, white, yellow (lower case). nullopt otherwise.
std::optional<Color> parseRichTextColor(std::string_view value);

// The text without its tags.
std::string stripRichTextTags(std::string_view text);
// Characters outside tags.
int visibleCharacterCount(std::string_view text);
// The first `count` visible characters with every tag that comes before the
// next one kept, and the tags still open closed at the end, so the result is
// well-formed markup. count <= 0 gives the tags before the first character
// (closed); count past the end gives the whole text.
std::string richTextPrefix(std::string_view text, int count);
// Length in UTF-16 code units (characters beyond the basic plane count two),
// tags included.
int utf16Length(std::string_view text);
// text wrapped in a colour tag: "<color=#RRGGBBAA>text</color>".
std::string colorize(std::string_view text, Color color);

}  // namespace engine
