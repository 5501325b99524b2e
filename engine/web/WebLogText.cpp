#include "engine/web/WebLogText.hpp"

#include <cctype>

namespace engine {

namespace {

// RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ).
bool isScheme(std::string_view s) {
    if (s.empty() || s.size() > 32 || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

bool endsAddress(char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == '<' || c == '>' || c == '(' ||
           c == ')' || c == ',' || c == ';';
}

}  // namespace

std::string loggableUrl(std::string_view url) {
    const std::size_t sep = url.find("://");
    if (sep == std::string_view::npos || !isScheme(url.substr(0, sep))) return "(not a URL)";
    const std::size_t start = sep + 3;
    std::size_t end = url.find_first_of("/?#", start);
    if (end == std::string_view::npos) end = url.size();
    std::string_view authority = url.substr(start, end - start);
    // Whatever stands before the last '@' of the authority is user information.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string out(url.substr(0, start));
    for (std::size_t i = 0; i < sep; ++i) out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
    out += authority;
    return out;
}

std::string loggableText(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t sep = text.find("://", pos);
        if (sep == std::string_view::npos) break;
        std::size_t begin = sep;
        while (begin > pos && (std::isalnum(static_cast<unsigned char>(text[begin - 1])) || text[begin - 1] == '+' ||
                               text[begin - 1] == '-' || text[begin - 1] == '.'))
            --begin;
        std::size_t end = sep + 3;
        while (end < text.size() && !endsAddress(text[end])) ++end;
        out += text.substr(pos, begin - pos);
        out += begin < sep ? loggableUrl(text.substr(begin, end - begin)) : std::string("(address)");
        pos = end;
    }
    out += text.substr(pos);
    return out;
}

}  // namespace engine
