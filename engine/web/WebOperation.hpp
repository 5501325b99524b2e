#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web/WebRequest.hpp"
#include "engine/web/WebTransport.hpp"

namespace engine {

class Object;

namespace detail {
class WebCore;
}

// One request in flight, made by Web::send. Main thread only.
//
// It becomes done at the start of a frame (when the web module delivers), just
// before its completion callback runs, so a routine waiting with
// `co_await operation` and the callback see the same, complete answer; a
// request never completes inside the call that sent it.
//
// The handle owns the request: when the last shared_ptr to it goes (the caller
// drops it, or the routine that waits on it is stopped and its frame freed),
// an unfinished request is abandoned: the transfer is cancelled and no
// callback runs.
class WebOperation {
public:
    ~WebOperation();
    WebOperation(const WebOperation&) = delete;
    WebOperation& operator=(const WebOperation&) = delete;

    const WebRequest& request() const { return request_; }
    const std::string& url() const { return request_.url; }

    bool isDone() const { return done_; }
    // Download progress in [0, 1]: 0 while the size is unknown, 1 once done.
    float progress() const { return done_ ? 1.0f : download_; }
    float uploadProgress() const { return done_ ? 1.0f : upload_; }

    // InProgress until done.
    WebResult result() const { return done_ ? response_.result : WebResult::InProgress; }
    bool succeeded() const { return result() == WebResult::Success; }
    // The HTTP status (0 while in progress or when no answer came).
    long responseCode() const { return done_ ? response_.code : 0; }
    // Why it failed; empty on success and while in progress.
    const std::string& error() const;

    // The answer body (also of a failed status, as the server sent it).
    const std::vector<std::uint8_t>& bytes() const;
    // The body as UTF-8 text, a leading byte-order mark removed.
    std::string text() const;
    // The answer's headers in order, and one by name (case-insensitive; the first).
    const std::vector<WebHeader>& responseHeaders() const;
    std::optional<std::string> responseHeader(std::string_view name) const;

    // What the request's decoder made of the answer (see WebDecoder); null when
    // there is none, it failed, or it is not a T.
    std::shared_ptr<Object> decoded() const { return decoded_; }
    template <class T>
    std::shared_ptr<T> decodedAs() const {
        return std::dynamic_pointer_cast<T>(decoded_);
    }

    // Runs once on the main thread when the request completes (not when it is
    // aborted or abandoned). Set it before the first frame after the send;
    // setting it on a done request does not call it.
    void setOnComplete(std::function<void(WebOperation&)> callback) { onComplete_ = std::move(callback); }

    // Ends the request now: the transfer is cancelled, the operation is done
    // with ConnectionError "Request aborted", and no callback runs.
    void abort();

private:
    friend class Web;
    friend class detail::WebCore;
    WebOperation(std::weak_ptr<detail::WebCore> core, std::uint64_t id, WebRequest request)
        : core_(std::move(core)), id_(id), request_(std::move(request)) {}

    // Marks it done with this outcome; no callback.
    void finish(WebResponse response);

    std::weak_ptr<detail::WebCore> core_;
    std::uint64_t id_ = 0;
    WebRequest request_;
    bool done_ = false;
    float download_ = 0.0f;
    float upload_ = 0.0f;
    WebResponse response_;
    std::shared_ptr<Object> decoded_;
    std::function<void(WebOperation&)> onComplete_;
};

}  // namespace engine
