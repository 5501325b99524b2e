#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Text helpers of the localisation service.
class LocalizationUtils {
public:
    // Cuts `text` at every "~" and appends the pieces, in order, to `keys`.
    // Empty pieces are dropped, and so are pieces made only of spaces when
    // `exceptWhiteSpaces` is set.
    static void SplitTextOnKeys(std::string_view text, std::vector<std::string>& keys, bool exceptWhiteSpaces);

    // True when nothing but spaces is left of `text` once spaces are trimmed
    // from both ends (the empty text included). Only the space character counts.
    static bool StringIsWhiteSpaces(std::string_view text);

    // The UTF-8 text in capitals: ASCII, the Latin-1 letters and Cyrillic
    // (Russian included) are raised; every other character, and bytes that
    // are not UTF-8, stay as they are.
    static std::string ToUpper(std::string_view text);
};

}  // namespace Game
