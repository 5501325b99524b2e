#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/host/EngineModule.hpp"
#include "engine/web/WebOperation.hpp"
#include "engine/web/WebRequest.hpp"
#include "engine/web/WebTransport.hpp"

namespace engine {

namespace detail {
class WebCore;
}

// HTTP for game code: send a request, get an operation to wait on or to give a
// callback; completions are delivered on the main thread at the start of a
// frame (the module's input hook, before any game callback of that frame).
//
//   auto op = web->send(WebRequest::get(url).header("Accept", "application/json"));
//   co_await op;
//   if (op->succeeded()) use(op->text());
//
// The transport is injected: by default the real one (libcurl on a worker
// thread, certificates always verified); tests give a FakeWebTransport.
// Requests with a bad address or header never reach the transport: they fail
// with ConnectionError at the next delivery, and the log names the problem
// (never a header value; of the address only its scheme, host and port).
//
// Every answer's body is limited (see WebRequest::maxBodyBytes): by default to
// 8 MiB for data, 32 MiB for images and 256 MiB for files, settable per kind.
class Web final : public EngineModule {
public:
    static constexpr double kDefaultTimeoutSeconds = 30.0;
    static constexpr std::uint64_t kDefaultDataLimit = std::uint64_t{8} << 20;
    static constexpr std::uint64_t kDefaultImageLimit = std::uint64_t{32} << 20;
    static constexpr std::uint64_t kDefaultFileLimit = std::uint64_t{256} << 20;

    // nullptr makes the real transport.
    explicit Web(std::unique_ptr<WebTransport> transport = nullptr);
    // Stops every transfer; operations still held read as aborted, without callbacks.
    ~Web() override;
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    // The web module of the current engine, or nullptr when it has none.
    static Web* find();

    // Starts the request; it completes in a later frame. Never null.
    std::shared_ptr<WebOperation> send(WebRequest request);

    // The time-out of requests that set none (seconds; 0 or less: none).
    double defaultTimeout() const;
    void setDefaultTimeout(double seconds);

    // The body limit of requests of the kind that set none (bytes, after decompression).
    std::uint64_t bodyLimit(WebBodyKind kind) const;
    void setBodyLimit(WebBodyKind kind, std::uint64_t bytes);

    // Requests sent and not yet done (abandoned ones excluded).
    std::size_t inFlight() const;
    WebTransport& transport() const;

    // Delivers progress and completions: called by the host once per frame.
    void onInput(Engine& engine) override;
    // The same, for callers without a host.
    void deliver(float unscaledDelta);

private:
    std::shared_ptr<detail::WebCore> core_;
};

}  // namespace engine
