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

// What the answer is for. Each kind has its own default limit on the size of the
// answer's body (Web::bodyLimit): a text or JSON answer is small, an image larger,
// a file to save (a video) larger still.
enum class WebBodyKind : std::uint8_t { Data, Image, File };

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
    // The most bytes the answer's body may have, counted after decompression; a
    // larger answer ends the request with DataProcessingError (kBodyTooLarge) as
    // soon as the limit is passed. nullopt takes the web module's limit for the
    // kind; Web::send always sets it before the transport sees the request.
    WebBodyKind bodyKind = WebBodyKind::Data;
    std::optional<std::uint64_t> maxBodyBytes;

    static WebRequest get(std::string url);
    static WebRequest post(std::string url, std::vector<WebFormField> form);
    static WebRequest post(std::string url, WebBytes bytes);

    // Adds a header at the end (or, with replace, in place of those of that name).
    WebRequest& header(std::string name, std::string value, bool replace = false);
    WebRequest& timeout(double seconds) {
        timeoutSeconds = seconds;
        return *this;
    }
    WebRequest& limit(std::uint64_t bytes) {
        maxBodyBytes = bytes;
        return *this;
    }
    WebRequest& kind(WebBodyKind k) {
        bodyKind = k;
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
inline constexpr std::string_view kBodyTooLarge = "The answer is larger than the limit";  // + " of N bytes"
inline constexpr std::string_view kTooManyRedirects = "Too many redirects";
}  // namespace webErrors

// "a=1&b=x+y": names and values percent-encoded (letters, digits and "-._~"
// stay, a space becomes "+"), in the given order.
std::string formEncode(std::span<const WebFormField> fields);

// Why a request cannot be sent (one of the webErrors texts), or nullopt when it
// can. `problem` (may be null) receives a description for the log that never
// holds a header value, nor any part of the address but its scheme.
std::optional<std::string_view> checkRequest(const WebRequest& request, std::string* problem = nullptr);

// Case-insensitive ASCII comparison of header names.
bool sameHeaderName(std::string_view a, std::string_view b);

// The error text of an answer past its limit.
std::string bodyTooLargeError(std::uint64_t limit);

}  // namespace engine
