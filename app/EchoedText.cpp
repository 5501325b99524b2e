#include "app/EchoedText.hpp"

namespace app {

std::string echoed(std::string_view text) {
    if (text.size() <= kEchoedLength) return std::string(text);
    std::size_t cut = kEchoedLength;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace app
