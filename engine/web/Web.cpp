#include "engine/web/Web.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "engine/web/CurlTransport.hpp"
#include "engine/web/WebLogText.hpp"

namespace engine {
namespace detail {

// The module's state, shared with the operations through weak pointers so an
// operation that outlives the module (or the module that outlives an
// operation) never touches freed memory.
class WebCore final : public WebTransferSink {
public:
    explicit WebCore(std::unique_ptr<WebTransport> transport) : transport_(std::move(transport)) {}
    // The transport's worker may still report until it is joined.
    ~WebCore() override { transport_.reset(); }

    // --- any thread -------------------------------------------------------------
    void progress(std::uint64_t id, float download, float upload) override {
        std::lock_guard lock(mutex_);
        progressInbox_[id] = {download, upload};
    }
    void finished(std::uint64_t id, WebResponse response) override {
        std::lock_guard lock(mutex_);
        finishedInbox_.emplace_back(id, std::move(response));
    }

    // --- main thread ------------------------------------------------------------
    std::uint64_t nextId() { return ++lastId_; }

    void track(std::uint64_t id, const std::shared_ptr<WebOperation>& op) { live_[id] = op; }

    // The operation went away or was aborted before it finished.
    void abandon(std::uint64_t id) {
        if (live_.erase(id) > 0 && transport_) transport_->cancel(id);
    }

    void deliver(float unscaledDelta) {
        if (transport_) transport_->onFrame(unscaledDelta);
        std::unordered_map<std::uint64_t, std::pair<float, float>> progress;
        std::vector<std::pair<std::uint64_t, WebResponse>> finished;
        {
            std::lock_guard lock(mutex_);
            progress.swap(progressInbox_);
            finished.swap(finishedInbox_);
        }
        for (const auto& [id, value] : progress) {
            auto it = live_.find(id);
            if (it == live_.end()) continue;
            if (std::shared_ptr<WebOperation> op = it->second.lock()) {
                op->download_ = std::clamp(value.first, 0.0f, 1.0f);
                op->upload_ = std::clamp(value.second, 0.0f, 1.0f);
            }
        }
        for (auto& [id, response] : finished) {
            auto it = live_.find(id);
            if (it == live_.end()) continue;  // abandoned or aborted: dropped silently
            std::shared_ptr<WebOperation> op = it->second.lock();
            live_.erase(it);
            if (!op) continue;
            complete(*op, std::move(response));
        }
    }

    // Module shutdown: every transfer stops and held operations read as aborted.
    void shutdown() {
        transport_.reset();
        auto live = std::move(live_);
        live_.clear();
        for (auto& [id, weak] : live)
            if (std::shared_ptr<WebOperation> op = weak.lock()) {
                WebResponse aborted;
                aborted.error = std::string(webErrors::kAborted);
                op->finish(std::move(aborted));
            }
    }

    std::size_t inFlight() const {
        return static_cast<std::size_t>(
            std::count_if(live_.begin(), live_.end(), [](const auto& entry) { return !entry.second.expired(); }));
    }

    WebTransport* transport() const { return transport_.get(); }
    double defaultTimeout = Web::kDefaultTimeoutSeconds;
    std::uint64_t bodyLimits[3] = {Web::kDefaultDataLimit, Web::kDefaultImageLimit, Web::kDefaultFileLimit};

private:
    static void complete(WebOperation& op, WebResponse response) {
        // Every transport is held to the limit; the real one stops the transfer as
        // soon as it is passed, so a large answer never fills the memory.
        const std::uint64_t limit = op.request_.maxBodyBytes.value_or(Web::kDefaultDataLimit);
        if (response.body.size() > limit && response.result != WebResult::ConnectionError) {
            response.result = WebResult::DataProcessingError;
            response.error = bodyTooLargeError(limit);
            response.body.clear();
            response.body.shrink_to_fit();
        }
        if (response.result == WebResult::Success && op.request_.decoder) {
            std::string error;
            std::shared_ptr<Object> decoded;
            try {
                decoded = op.request_.decoder(response.body, error);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (decoded) {
                op.decoded_ = std::move(decoded);
            } else {
                response.result = WebResult::DataProcessingError;
                response.error = error.empty() ? std::string(webErrors::kDecode) : std::move(error);
            }
        }
        op.finish(std::move(response));
        if (!op.onComplete_) return;
        auto callback = std::move(op.onComplete_);
        op.onComplete_ = nullptr;
        try {
            callback(op);
        } catch (const std::exception& e) {
            log::exception(e);
        } catch (...) {
            log::error("Web: a completion callback threw a non-standard exception");
        }
    }

    std::unique_ptr<WebTransport> transport_;
    std::mutex mutex_;
    std::unordered_map<std::uint64_t, std::pair<float, float>> progressInbox_;
    std::vector<std::pair<std::uint64_t, WebResponse>> finishedInbox_;
    std::unordered_map<std::uint64_t, std::weak_ptr<WebOperation>> live_;
    std::uint64_t lastId_ = 0;
};

}  // namespace detail

// --- WebOperation ------------------------------------------------------------------

WebOperation::~WebOperation() {
    if (done_) return;
    if (auto core = core_.lock()) core->abandon(id_);
}

const std::string& WebOperation::error() const {
    static const std::string none;
    return done_ ? response_.error : none;
}

const std::vector<std::uint8_t>& WebOperation::bytes() const {
    static const std::vector<std::uint8_t> none;
    return done_ ? response_.body : none;
}

std::string WebOperation::text() const {
    const std::vector<std::uint8_t>& body = bytes();
    std::size_t start = 0;
    if (body.size() >= 3 && body[0] == 0xEF && body[1] == 0xBB && body[2] == 0xBF) start = 3;
    return std::string(body.begin() + static_cast<std::ptrdiff_t>(start), body.end());
}

const std::vector<WebHeader>& WebOperation::responseHeaders() const {
    static const std::vector<WebHeader> none;
    return done_ ? response_.headers : none;
}

std::optional<std::string> WebOperation::responseHeader(std::string_view name) const {
    for (const WebHeader& h : responseHeaders())
        if (sameHeaderName(h.name, name)) return h.value;
    return std::nullopt;
}

void WebOperation::abort() {
    if (done_) return;
    if (auto core = core_.lock()) core->abandon(id_);
    onComplete_ = nullptr;
    WebResponse aborted;
    aborted.error = std::string(webErrors::kAborted);
    finish(std::move(aborted));
}

void WebOperation::finish(WebResponse response) {
    if (response.result == WebResult::InProgress) response.result = WebResult::ConnectionError;
    response_ = std::move(response);
    done_ = true;
}

// --- Web ---------------------------------------------------------------------------

Web::Web(std::unique_ptr<WebTransport> transport) {
    if (!transport) transport = std::make_unique<CurlTransport>();
    core_ = std::make_shared<detail::WebCore>(std::move(transport));
    core_->transport()->attach(*core_);
}

Web::~Web() { core_->shutdown(); }

Web* Web::find() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->module<Web>() : nullptr;
}

std::shared_ptr<WebOperation> Web::send(WebRequest request) {
    const std::uint64_t id = core_->nextId();
    std::shared_ptr<WebOperation> op(new WebOperation(core_, id, std::move(request)));
    core_->track(id, op);
    if (!op->request_.maxBodyBytes) op->request_.maxBodyBytes = bodyLimit(op->request_.bodyKind);
    const WebRequest& sent = op->request_;

    std::string problem;
    if (std::optional<std::string_view> refused = checkRequest(sent, &problem)) {
        log::error("Web: refused the request to " + loggableUrl(sent.url) + ": " + problem);
        WebResponse failure;
        failure.error = std::string(*refused);
        core_->finished(id, std::move(failure));
        return op;
    }
    if (sent.method == WebMethod::Get && !std::holds_alternative<std::monostate>(sent.body))
        log::warning("Web: a GET request sends no body; the body for " + loggableUrl(sent.url) + " is dropped");
    const double timeout = sent.timeoutSeconds.value_or(core_->defaultTimeout);
    core_->transport()->begin(id, sent, timeout > 0.0 ? timeout : 0.0);
    return op;
}

double Web::defaultTimeout() const { return core_->defaultTimeout; }

void Web::setDefaultTimeout(double seconds) { core_->defaultTimeout = seconds > 0.0 ? seconds : 0.0; }

std::uint64_t Web::bodyLimit(WebBodyKind kind) const { return core_->bodyLimits[static_cast<std::size_t>(kind)]; }

void Web::setBodyLimit(WebBodyKind kind, std::uint64_t bytes) {
    core_->bodyLimits[static_cast<std::size_t>(kind)] = bytes;
}

std::size_t Web::inFlight() const { return core_->inFlight(); }

WebTransport& Web::transport() const { return *core_->transport(); }

void Web::onInput(Engine& engine) { deliver(engine.time().unscaledDelta()); }

void Web::deliver(float unscaledDelta) { core_->deliver(unscaledDelta); }

}  // namespace engine
