#include "engine/web/FakeWebTransport.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

FakeWebReply FakeWebReply::ok(std::string body, long code) {
    FakeWebReply r;
    r.code = code;
    r.body = std::move(body);
    return r;
}

FakeWebReply FakeWebReply::status(long code, std::string body) {
    FakeWebReply r;
    r.code = code;
    r.body = std::move(body);
    if (code >= 400) {
        r.result = WebResult::ProtocolError;
        r.error = "HTTP/1.1 " + std::to_string(code);
    }
    return r;
}

FakeWebReply FakeWebReply::connectionError(std::string error) {
    FakeWebReply r;
    r.result = WebResult::ConnectionError;
    r.code = 0;
    r.error = std::move(error);
    return r;
}

FakeWebReply FakeWebReply::dataProcessingError(std::string error) {
    FakeWebReply r;
    r.result = WebResult::DataProcessingError;
    r.error = std::move(error);
    return r;
}

FakeWebReply FakeWebReply::never() {
    FakeWebReply r;
    r.hang = true;
    return r;
}

void FakeWebTransport::reply(std::string url, FakeWebReply reply, int times) {
    rules_.push_back({std::move(url), std::move(reply), times});
}

FakeWebReply FakeWebTransport::pick(const std::string& url) {
    for (Rule& rule : rules_) {
        if (rule.times == 0) continue;
        const bool prefix = !rule.url.empty() && rule.url.back() == '*';
        const bool match =
            prefix ? url.compare(0, rule.url.size() - 1, rule.url, 0, rule.url.size() - 1) == 0 : url == rule.url;
        if (!match) continue;
        if (rule.times > 0) --rule.times;
        return rule.reply;
    }
    return fallback_;
}

std::size_t FakeWebTransport::pendingCount() const { return pending_.size(); }

void FakeWebTransport::begin(std::uint64_t id, const WebRequest& request, double timeoutSeconds) {
    if (!sink_) {
        log::error("FakeWebTransport: begin before attach; the request is dropped");
        return;
    }
    sent_.push_back({id, request, timeoutSeconds, State::Pending});
    pending_.push_back({sent_.size() - 1, pick(request.url), frames_, seconds_});
}

void FakeWebTransport::cancel(std::uint64_t id) {
    auto it =
        std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return sent_[p.sentIndex].id == id; });
    if (it == pending_.end()) return;
    sent_[it->sentIndex].state = State::Cancelled;
    pending_.erase(it);
}

void FakeWebTransport::onFrame(float unscaledDelta) {
    ++frames_;
    seconds_ += static_cast<double>(unscaledDelta);
    // Answers go out in the order the requests were sent; a report may start
    // no new request (the sink only queues), so the list is stable here.
    std::vector<Pending> still;
    for (Pending& p : pending_) {
        Sent& sent = sent_[p.sentIndex];
        const FakeWebReply& r = p.reply;
        const std::uint64_t framesWaited = frames_ - p.frame;
        const double waited = seconds_ - p.second;
        const bool ready =
            !r.hang && framesWaited >= static_cast<std::uint64_t>(std::max(1, r.frames)) && waited >= r.seconds;
        const bool timedOut = sent.timeoutSeconds > 0.0 && waited >= sent.timeoutSeconds;
        if (ready && (!timedOut || r.seconds < sent.timeoutSeconds)) {
            WebResponse response;
            response.result = r.result;
            response.code = r.result == WebResult::ConnectionError ? 0 : r.code;
            response.error = r.error;
            response.headers = r.headers;
            response.body.assign(r.body.begin(), r.body.end());
            sent.state = State::Answered;
            sink_->finished(sent.id, std::move(response));
            continue;
        }
        if (timedOut) {
            WebResponse response;
            response.error = std::string(webErrors::kTimeout);
            sent.state = State::TimedOut;
            sink_->finished(sent.id, std::move(response));
            continue;
        }
        if (!r.hang) {
            float part = 0.0f;
            if (r.frames > 1) part = static_cast<float>(framesWaited) / static_cast<float>(r.frames);
            if (r.seconds > 0.0) part = std::max(part, static_cast<float>(waited / r.seconds));
            sink_->progress(sent.id, std::min(part, 1.0f), 1.0f);
        }
        still.push_back(p);
    }
    pending_ = std::move(still);
}

}  // namespace engine
