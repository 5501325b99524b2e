#include "engine/web/CurlTransport.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/web/Web.hpp"
#include "engine/web/WebLogText.hpp"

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

using Clock = std::chrono::steady_clock;

// One request's curl handle and everything curl points into while it runs.
// A redirect makes a new transfer for the next address, which carries on the
// request's deadline, its redirect count and what it may still send.
struct Transfer {
    std::uint64_t id = 0;
    WebRequest request;  // what this hop sends (after a redirect: the new address and method)
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // the POST body; curl reads it in place
    WebResponse response;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    WebTransferSink* sink = nullptr;
    float lastDownload = -1.0f;
    float lastUpload = -1.0f;
    std::optional<Clock::time_point> deadline;  // none: no time-out
    bool secure = false;                        // the request was asked over https: it never goes on over http
    int redirects = 0;
    std::uint64_t limit = 0;  // the most body bytes taken
    bool tooLarge = false;    // the body passed the limit and the transfer was stopped
    std::string failure;      // set when a redirect could not be followed

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// Counts what curl delivers, which is after decompression: an answer that
// inflates past the limit stops here, before it fills the memory.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n > t->limit - std::min<std::uint64_t>(t->limit, t->response.body.size())) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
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
    const float down =
        downTotal > 0 ? static_cast<float>(static_cast<double>(downNow) / static_cast<double>(downTotal)) : 0.0f;
    const float up = upTotal > 0 ? static_cast<float>(static_cast<double>(upNow) / static_cast<double>(upTotal)) : 0.0f;
    if (down != t->lastDownload || up != t->lastUpload) {
        t->lastDownload = down;
        t->lastUpload = up;
        t->sink->progress(t->id, std::min(down, 1.0f), std::min(up, 1.0f));
    }
    return 0;
}

// curl's own words may quote the address, so they are cut down like any logged address.
std::string withDetail(std::string_view text, const char* detail) {
    std::string out(text);
    if (detail && *detail) {
        std::string d = loggableText(trim(detail));
        if (!d.empty()) out += " (" + d + ")";
    }
    return out;
}

// "scheme://host:port" of an address, lower case, the port always named; empty
// when it does not parse.
std::string originOf(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return {};
    std::string origin;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        origin = std::string(scheme) + "://" + host + ":" + port;
        for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return origin;
}

// Headers that say how to answer and never who asks: the only ones a redirect
// to another host still gets. Anything else (an access token, an authorization,
// a cookie, a device's id) stays with the host the request was made for.
bool carriesNoCredentials(std::string_view name) {
    for (std::string_view safe : {"Accept", "Accept-Language", "Cache-Control", "Content-Type", "User-Agent"})
        if (sameHeaderName(name, safe)) return true;
    return false;
}

bool isRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A failed transfer's result kind and the error text every transport shares.
void describeFailure(CURLcode code, const char* detail, WebResponse& out) {
    out.result = WebResult::ConnectionError;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: out.error = std::string(webErrors::kTimeout); return;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: out.error = std::string(webErrors::kCannotResolve); return;
        case CURLE_COULDNT_CONNECT: out.error = std::string(webErrors::kCannotConnect); return;
        case CURLE_UNSUPPORTED_PROTOCOL: out.error = withDetail(webErrors::kUnsupportedProtocol, detail); return;
        case CURLE_URL_MALFORMAT: out.error = std::string(webErrors::kMalformedUrl); return;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS: out.error = withDetail(webErrors::kTls, detail); return;
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
            out.result = WebResult::DataProcessingError;
            out.error = withDetail(curl_easy_strerror(code), detail);
            return;
        default: out.error = withDetail(curl_easy_strerror(code), detail); return;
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
        t->request = request;
        t->request.decoder = nullptr;  // the worker never decodes; the main thread keeps its own copy
        t->secure = startsWithNoCase(request.url, "https://");
        // The web module always sets the limit; a caller of the transport itself gets that of data.
        t->limit = request.maxBodyBytes.value_or(Web::kDefaultDataLimit);
        if (timeoutSeconds > 0.0)
            t->deadline = Clock::now() +
                          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
        if (!setUp(*t)) {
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
    // Makes the curl handle for the transfer's request. Redirects are not left to
    // curl: followRedirect checks each one, so a request's own headers never reach
    // another host.
    bool setUp(Transfer& t) {
        const WebRequest& request = t.request;
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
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
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, t.secure ? "https" : "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        // A declared size past the limit ends the transfer before the body comes.
        curl_easy_setopt(
            e, CURLOPT_MAXFILESIZE_LARGE,
            static_cast<curl_off_t>(std::min<std::uint64_t>(t.limit, static_cast<std::uint64_t>(INT64_MAX))));
        long timeoutMs = 0;
        if (t.deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*t.deadline - Clock::now());
            timeoutMs = std::max(1L, static_cast<long>(left.count()));
        }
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
        if (!hasUserAgent && !options_.userAgent.empty())
            curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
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
                if (code == CURLE_OK && followRedirect(t)) continue;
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

    // When the answer sends the request on, starts the next hop in place of `t`
    // and returns true. False when the answer is the result: no redirect, or a
    // redirect that cannot be followed (then `t` holds the error; finish keeps it).
    bool followRedirect(std::unique_ptr<Transfer>& t) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &location);
        if (!isRedirectStatus(status) || !location || !*location || options_.maxRedirects <= 0) return false;
        auto fail = [&](std::string error) {
            t->failure = std::move(error);
            return false;
        };
        if (t->redirects >= options_.maxRedirects) return fail(std::string(webErrors::kTooManyRedirects));
        const std::string next = location;
        const bool https = startsWithNoCase(next, "https://");
        if (!https && !(startsWithNoCase(next, "http://") && !t->secure))
            return fail(std::string(webErrors::kUnsupportedProtocol) +
                        (t->secure ? " (a redirect from https leads elsewhere than https)"
                                   : " (a redirect leads elsewhere than http or https)"));
        if (t->deadline && Clock::now() >= *t->deadline) return fail(std::string(webErrors::kTimeout));

        auto hop = std::make_unique<Transfer>();
        hop->id = t->id;
        hop->sink = t->sink;
        hop->request = t->request;
        hop->request.url = next;
        hop->secure = t->secure || https;  // once on https, never back to http
        hop->limit = t->limit;
        hop->deadline = t->deadline;
        hop->redirects = t->redirects + 1;
        std::vector<WebHeader>& headers = hop->request.headers;
        if (originOf(next) != originOf(t->request.url) || originOf(next).empty())
            headers.erase(std::remove_if(headers.begin(), headers.end(),
                                         [](const WebHeader& h) { return !carriesNoCredentials(h.name); }),
                          headers.end());
        // As browsers do: 303 always, and 301 and 302 after a POST, go on as a GET without the body.
        if (status == 303 || ((status == 301 || status == 302) && hop->request.method == WebMethod::Post)) {
            hop->request.method = WebMethod::Get;
            hop->request.body = std::monostate{};
            headers.erase(std::remove_if(headers.begin(), headers.end(),
                                         [](const WebHeader& h) { return sameHeaderName(h.name, "Content-Type"); }),
                          headers.end());
        }
        if (!setUp(*hop) || curl_multi_add_handle(multi_, hop->easy) != CURLM_OK)
            return fail("Could not follow the redirect");
        const std::uint64_t id = hop->id;
        t = nullptr;
        running_.emplace(id, std::move(hop));
        return true;
    }

    static void finish(Transfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.code = status;
        if (!t.failure.empty()) {
            t.response.result = WebResult::ConnectionError;
            t.response.error = std::move(t.failure);
            t.response.body.clear();
            return;
        }
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            t.response.result = WebResult::DataProcessingError;
            t.response.error = bodyTooLargeError(t.limit);
            t.response.body.clear();
            t.response.body.shrink_to_fit();
            return;
        }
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
