#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/web/WebTransport.hpp"

namespace engine {

// One scripted answer of a FakeWebTransport.
struct FakeWebReply {
    WebResult result = WebResult::Success;
    long code = 200;
    std::string body;
    std::vector<WebHeader> headers;
    std::string error;  // the failure text (empty on success)
    // Delivered at the start of the `frames`-th frame after the send (at least
    // the next one) and not before `seconds` unscaled seconds have passed.
    int frames = 1;
    double seconds = 0.0;
    // Never answers: only the request's time-out or an abort ends it.
    bool hang = false;

    // A 2xx/3xx answer with this body.
    static FakeWebReply ok(std::string body, long code = 200);
    // An answer with this status: 400 and above is a ProtocolError "HTTP/1.1 <code>".
    static FakeWebReply status(long code, std::string body = {});
    static FakeWebReply connectionError(std::string error = std::string(webErrors::kCannotConnect));
    static FakeWebReply dataProcessingError(std::string error);
    // No answer at all (the request times out, when it has a time-out).
    static FakeWebReply never();

    FakeWebReply& afterFrames(int n) {
        frames = n;
        return *this;
    }
    FakeWebReply& afterSeconds(double s) {
        seconds = s;
        return *this;
    }
    FakeWebReply& withHeader(std::string name, std::string value) {
        headers.push_back({std::move(name), std::move(value)});
        return *this;
    }
};

// A transport for tests: answers from a script, counts time in the frames and
// unscaled seconds the web module hands it, applies each request's time-out
// on that clock, and records every request it was given. Main thread only;
// it reports from inside onFrame, so answers arrive at frame start as real
// ones do.
//
// A request no rule matches fails with ConnectionError "Cannot resolve
// destination host" in the next frame (change it with replyToOthers).
class FakeWebTransport final : public WebTransport {
public:
    enum class State : std::uint8_t { Pending, Answered, TimedOut, Cancelled };
    struct Sent {
        std::uint64_t id = 0;
        WebRequest request;
        double timeoutSeconds = 0.0;  // as resolved by the module; 0 = none
        State state = State::Pending;
    };

    // Answers requests whose URL equals `url`, or starts with it when it ends
    // in '*'. Rules are tried in the order added; each match uses up one of a
    // rule's `times` (-1: no limit), and a used-up rule no longer matches.
    void reply(std::string url, FakeWebReply reply, int times = -1);
    void replyToOthers(FakeWebReply reply) { fallback_ = std::move(reply); }
    void clearRules() { rules_.clear(); }

    // Every request begun, oldest first.
    const std::vector<Sent>& requests() const { return sent_; }
    // The newest request, or nullptr.
    const Sent* last() const { return sent_.empty() ? nullptr : &sent_.back(); }
    std::size_t pendingCount() const;
    // Frames seen and unscaled seconds elapsed on the fake's clock.
    std::uint64_t frames() const { return frames_; }
    double seconds() const { return seconds_; }

    void attach(WebTransferSink& sink) override { sink_ = &sink; }
    void begin(std::uint64_t id, const WebRequest& request, double timeoutSeconds) override;
    void cancel(std::uint64_t id) override;
    void onFrame(float unscaledDelta) override;

private:
    struct Rule {
        std::string url;
        FakeWebReply reply;
        int times = -1;
    };
    struct Pending {
        std::size_t sentIndex = 0;
        FakeWebReply reply;
        std::uint64_t frame = 0;
        double second = 0.0;
    };

    FakeWebReply pick(const std::string& url);

    WebTransferSink* sink_ = nullptr;
    std::vector<Rule> rules_;
    FakeWebReply fallback_ = FakeWebReply::connectionError(std::string(webErrors::kCannotResolve));
    std::vector<Sent> sent_;
    std::vector<Pending> pending_;
    std::uint64_t frames_ = 0;
    double seconds_ = 0.0;
};

}  // namespace engine
