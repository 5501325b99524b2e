#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Object;

enum class WebMethod : std::uint8_t { Get, Post };

// One request or answer header. Names compare case-insensitively; values are
// never written to the log (they may carry access tokens).
struct WebHeader {
    std::string name;
    std::string value;
};

// One field of a form body, sent "application/x-www-form-urlencoded" in order.
struct WebFormField {
    std::string name;
    std::string value;
};

// A raw body and its content type.
struct WebBytes {
    std::vector<std::uint8_t> data;
    std::string contentType = "application/octet-stream";
};

// Turns the bytes of a successful answer into an object (an image into a
// texture). Runs on the main thread when the answer is delivered; returns
// nullptr and sets `error` when the bytes cannot be decoded, which ends the
// request with WebResult::DataProcessingError.
using WebDecoder = std::function<std::shared_ptr<Object>(std::span<const std::uint8_t> body, std::string& error)>;

// What to send. Headers go out in the order given, after the content type of a
// form or bytes body (unless a "Content-Type" header is given here, which wins).
struct WebRequest {
    WebMethod method = WebMethod::Get;
    std::string url;  // http:// or https:// only
    std::vector<WebHeader> headers;
    // No body, ordered form fields, or bytes. Only a POST sends a body.
    std::variant<std::monostate, std::vector<WebFormField>, WebBytes> body;
    // Seconds until the request fails with "Request timeout"; nullopt takes the
    // web module's default (30 s unless set), 0 or less waits for ever.
    std::optional<double> timeoutSeconds;
    // Optional decoding of the answer (see WebDecoder).
    WebDecoder decoder;

    static WebRequest get(std::string url);
    static WebRequest post(std::string url, std::vector<WebFormField> form);
    static WebRequest post(std::string url, WebBytes bytes);

    // Adds a header at the end (or, with replace, in place of those of that name).
    WebRequest& header(std::string name, std::string value, bool replace = false);
    WebRequest& timeout(double seconds) {
        timeoutSeconds = seconds;
        return *this;
    }
};

// How a request ended. InProgress until it is done.
enum class WebResult : std::uint8_t {
    InProgress,
    Success,
    ConnectionError,      // no answer: unreachable host, time-out, TLS failure, aborted, refused request
    ProtocolError,        // the server answered with a status of 400 or more
    DataProcessingError,  // an answer came but could not be read or decoded
};

std::string_view toString(WebResult result);

// The error texts every transport uses for the same failures.
namespace webErrors {
inline constexpr std::string_view kTimeout = "Request timeout";
inline constexpr std::string_view kAborted = "Request aborted";
inline constexpr std::string_view kCannotResolve = "Cannot resolve destination host";
inline constexpr std::string_view kCannotConnect = "Cannot connect to destination host";
inline constexpr std::string_view kTls = "Unable to complete SSL connection";
inline constexpr std::string_view kUnsupportedProtocol = "Unsupported protocol";
inline constexpr std::string_view kMalformedUrl = "Malformed URL";
inline constexpr std::string_view kInvalidHeader = "Invalid request header";
inline constexpr std::string_view kNoTransport = "No web transport";
inline constexpr std::string_view kDecode = "Failed to decode the answer";
}  // namespace webErrors

// "a=1&b=x+y": names and values percent-encoded (letters, digits and "-._~"
// stay, a space becomes "+"), in the given order.
std::string formEncode(std::span<const WebFormField> fields);

// Why a request cannot be sent (one of the webErrors texts), or nullopt when it
// can. `problem` (may be null) receives a description for the log that names
// the offending header but never its value.
std::optional<std::string_view> checkRequest(const WebRequest& request, std::string* problem = nullptr);

// Case-insensitive ASCII comparison of header names.
bool sameHeaderName(std::string_view a, std::string_view b);

}  // namespace engine
