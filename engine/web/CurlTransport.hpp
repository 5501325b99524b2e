#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/web/WebTransport.hpp"

namespace engine {

// What the real transport may be told beyond each request.
struct CurlTransportOptions {
    // Sent as "User-Agent" unless a request sets its own; empty sends curl's default none.
    std::string userAgent;
    // A PEM file of certificate authorities trusted instead of the system's
    // (a test server's own authority); empty uses the system's. Verification
    // itself is never off.
    std::string caFile;
    // Redirects followed per request (0: a redirect answer is the result); a
    // redirect from https never leads to http, and one to another host (scheme,
    // name or port) takes only the request's headers that carry no credentials
    // (Accept, Accept-Language, Cache-Control, Content-Type, User-Agent).
    long maxRedirects = 32;
};

// HTTP and HTTPS over libcurl: one worker thread runs every transfer with
// curl's multi interface and reports to the sink from that thread.
//
// TLS peer and host verification are always on. Only http and https are
// spoken, also on redirects. Answers are decompressed (gzip, deflate) when the
// server compresses them; the body limit counts the decompressed bytes and
// stops the transfer once they pass it. A time-out is the whole transfer's,
// connection and redirects included.
class CurlTransport final : public WebTransport {
public:
    explicit CurlTransport(CurlTransportOptions options = {});
    // Cancels every transfer and joins the worker; nothing is reported after.
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void attach(WebTransferSink& sink) override;
    void begin(std::uint64_t id, const WebRequest& request, double timeoutSeconds) override;
    void cancel(std::uint64_t id) override;

    // Transfers begun and not yet finished or cancelled (for tests and diagnostics).
    std::size_t active() const;

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
