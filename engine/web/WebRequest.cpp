#include "engine/web/WebRequest.hpp"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lowerAscii(text[i]) != lowerAscii(prefix[i])) return false;
    return true;
}

// The characters an HTTP header name may hold (RFC 9110 "token").
bool isTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '*':
        case '+':
        case '-':
        case '.':
        case '^':
        case '_':
        case '`':
        case '|':
        case '~': return true;
        default: return false;
    }
}

void appendEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

}  // namespace

WebRequest WebRequest::get(std::string url) {
    WebRequest r;
    r.url = std::move(url);
    return r;
}

WebRequest WebRequest::post(std::string url, std::vector<WebFormField> form) {
    WebRequest r;
    r.method = WebMethod::Post;
    r.url = std::move(url);
    r.body = std::move(form);
    return r;
}

WebRequest WebRequest::post(std::string url, WebBytes bytes) {
    WebRequest r;
    r.method = WebMethod::Post;
    r.url = std::move(url);
    r.body = std::move(bytes);
    return r;
}

WebRequest& WebRequest::header(std::string name, std::string value, bool replace) {
    if (replace) {
        auto same = [&name](const WebHeader& h) { return sameHeaderName(h.name, name); };
        auto it = std::find_if(headers.begin(), headers.end(), same);
        if (it != headers.end()) {
            it->value = std::move(value);
            headers.erase(std::remove_if(std::next(it), headers.end(), same), headers.end());
            return *this;
        }
    }
    headers.push_back({std::move(name), std::move(value)});
    return *this;
}

std::string_view toString(WebResult result) {
    switch (result) {
        case WebResult::InProgress: return "InProgress";
        case WebResult::Success: return "Success";
        case WebResult::ConnectionError: return "ConnectionError";
        case WebResult::ProtocolError: return "ProtocolError";
        case WebResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

std::string formEncode(std::span<const WebFormField> fields) {
    std::string out;
    for (const WebFormField& f : fields) {
        if (!out.empty()) out += '&';
        appendEncoded(out, f.name);
        out += '=';
        appendEncoded(out, f.value);
    }
    return out;
}

std::string bodyTooLargeError(std::uint64_t limit) {
    return std::string(webErrors::kBodyTooLarge) + " of " + std::to_string(limit) + " bytes";
}

bool sameHeaderName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::optional<std::string_view> checkRequest(const WebRequest& request, std::string* problem) {
    auto fail = [problem](std::string_view error, std::string text) -> std::optional<std::string_view> {
        if (problem) *problem = std::move(text);
        return error;
    };
    std::string_view url = request.url;
    std::size_t schemeEnd = 0;
    if (startsWithNoCase(url, "https://")) {
        schemeEnd = 8;
    } else if (startsWithNoCase(url, "http://")) {
        schemeEnd = 7;
    } else {
        const std::size_t colon = url.find("://");
        if (url.empty() || colon == std::string_view::npos)
            return fail(webErrors::kMalformedUrl, "the address is not a URL");
        // The scheme is named only when it is one; anything else may be a credential.
        const std::string_view scheme = url.substr(0, colon);
        const bool plain = !scheme.empty() && scheme.size() <= 16 &&
                           std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return std::isalpha(c); });
        return fail(
            webErrors::kUnsupportedProtocol,
            "only http and https are allowed, not " + (plain ? "'" + std::string(scheme) + "'" : std::string("that")));
    }
    const std::size_t hostEnd = url.find_first_of("/?#", schemeEnd);
    if (url.substr(schemeEnd, hostEnd == std::string_view::npos ? url.size() - schemeEnd : hostEnd - schemeEnd).empty())
        return fail(webErrors::kMalformedUrl, "the address has no host");
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return fail(webErrors::kMalformedUrl, "the address holds a space or control character");

    for (const WebHeader& h : request.headers) {
        if (h.name.empty()) return fail(webErrors::kInvalidHeader, "a header has no name");
        // A bad name is never echoed: it may be a whole header line, value included.
        for (unsigned char c : h.name)
            if (!isTokenChar(c))
                return fail(webErrors::kInvalidHeader, "a header name holds a character that is not allowed");
        for (unsigned char c : h.value)
            if (c == '\r' || c == '\n' || c == '\0')
                return fail(webErrors::kInvalidHeader, "the value of header '" + h.name + "' holds a line break");
    }
    if (const WebBytes* bytes = std::get_if<WebBytes>(&request.body)) {
        for (unsigned char c : bytes->contentType)
            if (c == '\r' || c == '\n' || c == '\0')
                return fail(webErrors::kInvalidHeader, "the body's content type holds a line break");
    }
    return std::nullopt;
}

}  // namespace engine
