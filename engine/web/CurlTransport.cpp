#include "engine/web/CurlTransport.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && sameHeaderName(text.substr(0, prefix.size()), prefix);
}

// One request's curl handle and everything curl points into while it runs.
struct Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // the POST body; curl reads it in place
    WebResponse response;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    WebTransferSink* sink = nullptr;
    float lastDownload = -1.0f;
    float lastUpload = -1.0f;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    t->response.body.insert(t->response.body.end(), reinterpret_cast<std::uint8_t*>(data),
                            reinterpret_cast<std::uint8_t*>(data) + n);
    return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    if (startsWithNoCase(line, "HTTP/")) {
        // A new answer begins (after a redirect or an interim 100): only the last one counts.
        t->response.headers.clear();
        t->statusLine = trim(line);
        return n;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;
    t->response.headers.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 1))});
    return n;
}

int onProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
    auto* t = static_cast<Transfer*>(user);
    const float down = downTotal > 0 ? static_cast<float>(static_cast<double>(downNow) / static_cast<double>(downTotal)) : 0.0f;
    const float up = upTotal > 0 ? static_cast<float>(static_cast<double>(upNow) / static_cast<double>(upTotal)) : 0.0f;
    if (down != t->lastDownload || up != t->lastUpload) {
        t->lastDownload = down;
        t->lastUpload = up;
        t->sink->progress(t->id, std::min(down, 1.0f), std::min(up, 1.0f));
    }
    return 0;
}

std::string withDetail(std::string_view text, const char* detail) {
    std::string out(text);
    if (detail && *detail) {
        std::string d = trim(detail);
        if (!d.empty()) out += " (" + d + ")";
    }
    return out;
}

// A failed transfer's result kind and the error text every transport shares.
void describeFailure(CURLcode code, const char* detail, WebResponse& out) {
    out.result = WebResult::ConnectionError;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            out.error = std::string(webErrors::kTimeout);
            return;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            out.error = std::string(webErrors::kCannotResolve);
            return;
        case CURLE_COULDNT_CONNECT:
            out.error = std::string(webErrors::kCannotConnect);
            return;
        case CURLE_UNSUPPORTED_PROTOCOL:
            out.error = withDetail(webErrors::kUnsupportedProtocol, detail);
            return;
        case CURLE_URL_MALFORMAT:
            out.error = std::string(webErrors::kMalformedUrl);
            return;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            out.error = withDetail(webErrors::kTls, detail);
            return;
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_WRITE_ERROR:
            out.result = WebResult::DataProcessingError;
            out.error = withDetail(curl_easy_strerror(code), detail);
            return;
        default:
            out.error = withDetail(curl_easy_strerror(code), detail);
            return;
    }
}

}  // namespace

class CurlTransport::Worker {
public:
    explicit Worker(CurlTransportOptions options) : options_(std::move(options)) {
        initCurlOnce();
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [id, t] : running_) curl_multi_remove_handle(multi_, t->easy);
        running_.clear();
        starts_.clear();
        curl_multi_cleanup(multi_);
    }

    void begin(std::uint64_t id, const WebRequest& request, double timeoutSeconds) {
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->sink = sink;
        if (!setUp(*t, request, timeoutSeconds)) {
            // Cannot happen for a checked request short of running out of memory;
            // report it on the worker so nothing is reported inside begin().
            t->response.error = "Could not set up the transfer";
        }
        ++active_;
        {
            std::lock_guard lock(mutex_);
            starts_.push_back(std::move(t));
        }
        curl_multi_wakeup(multi_);
    }

    void cancel(std::uint64_t id) {
        {
            std::lock_guard lock(mutex_);
            cancels_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }

    std::size_t active() const { return active_.load(); }

    WebTransferSink* sink = nullptr;

private:
    bool setUp(Transfer& t, const WebRequest& request, double timeoutSeconds) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        const bool secure = startsWithNoCase(request.url, "https://");
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
        // Certificates are always checked, whatever the caller or the server wants.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, options_.maxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, options_.maxRedirects);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        const long timeoutMs = timeoutSeconds > 0.0 ? std::max(1L, std::lround(timeoutSeconds * 1000.0)) : 0L;
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);

        bool hasContentType = false;
        bool hasUserAgent = false;
        for (const WebHeader& h : request.headers) {
            hasContentType = hasContentType || sameHeaderName(h.name, "Content-Type");
            hasUserAgent = hasUserAgent || sameHeaderName(h.name, "User-Agent");
        }
        auto addHeader = [&t](const std::string& name, const std::string& value) {
            // curl sends "Name;" as a header with an empty value ("Name:" would remove it).
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            t.headers = curl_slist_append(t.headers, line.c_str());
        };
        if (request.method == WebMethod::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            if (const auto* form = std::get_if<std::vector<WebFormField>>(&request.body)) {
                t.body = formEncode(*form);
                if (!hasContentType) addHeader("Content-Type", "application/x-www-form-urlencoded");
            } else if (const auto* bytes = std::get_if<WebBytes>(&request.body)) {
                t.body.assign(bytes->data.begin(), bytes->data.end());
                if (!hasContentType) addHeader("Content-Type", bytes->contentType);
            }
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
            // No "Expect: 100-continue" round trip before larger bodies.
            t.headers = curl_slist_append(t.headers, "Expect:");
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        if (!hasUserAgent && !options_.userAgent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
        for (const WebHeader& h : request.headers) addHeader(h.name, h.value);
        if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        return true;
    }

    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> starts;
            std::vector<std::uint64_t> cancels;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                starts.swap(starts_);
                cancels.swap(cancels_);
            }
            for (auto& t : starts) {
                if (!t->easy || curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
                    if (t->response.error.empty()) t->response.error = "Could not start the transfer";
                    t->response.result = WebResult::ConnectionError;
                    --active_;
                    sink->finished(t->id, std::move(t->response));
                    continue;
                }
                running_.emplace(t->id, std::move(t));
            }
            for (std::uint64_t id : cancels) {
                auto it = running_.find(id);
                if (it == running_.end()) continue;  // already finished
                curl_multi_remove_handle(multi_, it->second->easy);
                running_.erase(it);
                --active_;
            }

            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
                const CURLcode code = msg->data.result;
                auto it = raw ? running_.find(raw->id) : running_.end();
                if (it == running_.end()) continue;
                std::unique_ptr<Transfer> t = std::move(it->second);
                running_.erase(it);
                curl_multi_remove_handle(multi_, t->easy);
                finish(*t, code);
                --active_;
                sink->finished(t->id, std::move(t->response));
            }

            long waitMs = 1000;
            long curlWait = -1;
            curl_multi_timeout(multi_, &curlWait);
            if (curlWait >= 0) waitMs = std::min(waitMs, curlWait);
            if (waitMs > 0) curl_multi_poll(multi_, nullptr, 0, static_cast<int>(waitMs), nullptr);
        }
    }

    static void finish(Transfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.code = status;
        if (code != CURLE_OK) {
            describeFailure(code, t.errorBuffer, t.response);
            return;
        }
        if (status >= 400) {
            t.response.result = WebResult::ProtocolError;
            t.response.error = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
            return;
        }
        t.response.result = WebResult::Success;
        t.response.error.clear();
    }

    CurlTransportOptions options_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Transfer>> starts_;
    std::vector<std::uint64_t> cancels_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> running_;  // worker thread only
    std::atomic<std::size_t> active_{0};
};

CurlTransport::CurlTransport(CurlTransportOptions options) : worker_(std::make_unique<Worker>(std::move(options))) {}

CurlTransport::~CurlTransport() = default;

void CurlTransport::attach(WebTransferSink& sink) { worker_->sink = &sink; }

void CurlTransport::begin(std::uint64_t id, const WebRequest& request, double timeoutSeconds) {
    if (!worker_->sink) {
        log::error("Web: the transport has no sink; the request is dropped");
        return;
    }
    worker_->begin(id, request, timeoutSeconds);
}

void CurlTransport::cancel(std::uint64_t id) { worker_->cancel(id); }

std::size_t CurlTransport::active() const { return worker_->active(); }

}  // namespace engine
