#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/web/WebRequest.hpp"

namespace engine {

// The outcome of one transfer, as a transport reports it.
struct WebResponse {
    WebResult result = WebResult::ConnectionError;
    long code = 0;                   // HTTP status; 0 when no answer came
    std::string error;               // empty on success
    std::vector<WebHeader> headers;  // the final answer's headers, in order
    std::vector<std::uint8_t> body;
};

// Where a transport reports. Safe to call from any thread; reports of a
// transfer that was cancelled are dropped.
class WebTransferSink {
public:
    virtual ~WebTransferSink() = default;
    // Download and upload progress in [0, 1] (0 while the size is unknown).
    virtual void progress(std::uint64_t id, float download, float upload) = 0;
    // The transfer ended; called once per transfer.
    virtual void finished(std::uint64_t id, WebResponse response) = 0;
};

// Moves requests over the network (or pretends to). The web module owns one,
// calls begin/cancel/onFrame on the main thread and hears back through the
// sink it attached before the first begin.
class WebTransport {
public:
    virtual ~WebTransport() = default;

    virtual void attach(WebTransferSink& sink) = 0;
    // Starts a checked request (see checkRequest). `timeoutSeconds` is already
    // resolved: 0 means none. Must not report from inside this call.
    virtual void begin(std::uint64_t id, const WebRequest& request, double timeoutSeconds) = 0;
    // Abandons a transfer: nothing more is reported for it.
    virtual void cancel(std::uint64_t id) = 0;
    // Once per frame on the main thread, before completions are delivered,
    // with the frame's unscaled delta.
    virtual void onFrame(float unscaledDelta) { (void)unscaledDelta; }
};

}  // namespace engine
