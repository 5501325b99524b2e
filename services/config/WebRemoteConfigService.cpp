/*
 * Fetches key texts over the web and serves them from three maps: defaults, fetched values and
 * active values. Fetch checks the address, sends the request and returns a task; when the answer
 * arrives, readAnswer updates info_ and, on success, fetched_, and only then is the task finished.
 * Activate copies fetched_ over active_, and GetValue looks in active_ first and then in
 * defaults_. New values therefore show only after the task is done and Activate has been called.
 */
#include "services/config/WebRemoteConfigService.hpp"

#include <charconv>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Json.hpp"
#include "engine/web/Web.hpp"

namespace Game {
namespace {

constexpr std::string_view kLogPrefix = "RemoteConfig service: ";

// Changes only A to Z, so the result does not depend on the locale and bytes outside ASCII pass
// through as they are.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The host of an "http://" address, "[::1]" kept in its brackets.
std::string httpHost(std::string_view rest) {
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        return close == std::string_view::npos ? std::string(rest) : std::string(rest.substr(0, close + 1));
    }
    return std::string(rest.substr(0, rest.find_first_of(":/?#")));
}

engine::DateTime utcNow() { return engine::Engine::current().wallClock().utcNow(); }

// Whole seconds of a Retry-After header; 0 when absent or not a number.
double retryAfterSeconds(const engine::WebOperation& answer) {
    const std::optional<std::string> header = answer.responseHeader("Retry-After");
    if (!header) return 0.0;
    long seconds = 0;
    const char* end = header->data() + header->size();
    const auto [ptr, ec] = std::from_chars(header->data(), end, seconds);
    // The whole header has to be a number: "120" gives 120, while "120s", "-5" and a date all give
    // 0, which ends the throttling at the present time.
    if (ec != std::errc{} || ptr != end || seconds < 0) return 0.0;
    return static_cast<double>(seconds);
}

}  // namespace

std::string_view toString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "UnavailableOther";
}

WebRemoteConfigService::WebRemoteConfigService(std::string url, double timeoutSeconds)
    : url_(std::move(url)), timeout_(timeoutSeconds) {}

WebRemoteConfigService::~WebRemoteConfigService() {
    // A fetch still waited on ends as cancelled; its request goes with request_.
    if (pending_) pending_->finish(TaskOutcome::Cancelled);
}

std::string WebRemoteConfigService::RefusedAddress(std::string_view url) {
    if (url.empty()) return "no address is set";
    const std::string lower = lowered(url);
    if (lower.starts_with("https://")) return {};
    if (lower.starts_with("http://")) {
        const std::string host = httpHost(std::string_view(lower).substr(7));
        if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") return {};
    }
    return "the address must be https";
}

std::shared_ptr<ServiceTask<DependencyStatus>> WebRemoteConfigService::CheckAndFixDependencies() {
    auto task = std::make_shared<ServiceTask<DependencyStatus>>();
    // The check is a plain lookup with nothing to wait for, so the task is already done when it is
    // returned. Nothing is repaired here.
    const bool hasWeb = engine::Web::find() != nullptr;
    task->finish(TaskOutcome::Completed, hasWeb ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
    return task;
}

void WebRemoteConfigService::SetDefaults(const std::map<std::string, std::string>& defaults) {
    // insert leaves the text of an existing key alone, so without the clear an earlier default
    // would win over the new one, and keys no longer given would stay.
    defaults_.clear();
    defaults_.insert(defaults.begin(), defaults.end());
}

std::shared_ptr<ServiceTask<NoResult>> WebRemoteConfigService::Fetch(double cacheAgeSeconds) {
    // No fetch is kept between calls, so every fetch asks the server, whatever
    // cache age is allowed.
    (void)cacheAgeSeconds;
    auto task = std::make_shared<ServiceTask<NoResult>>();
    // A newer fetch ends the older one, whose waiter then sees Cancelled and does not wait
    // forever. This comes before the address check, so the old request is dropped even when the
    // new fetch is refused.
    if (pending_) pending_->finish(TaskOutcome::Cancelled);
    pending_.reset();
    request_.reset();

    if (const std::string refusal = RefusedAddress(url_); !refusal.empty()) {
        engine::log::warning(std::string(kLogPrefix) + "not fetching: " + refusal);
        fail(FetchFailureReason::Error);
        task->finish(TaskOutcome::Completed);
        return task;
    }
    engine::Web* web = engine::Web::find();
    if (!web) {
        engine::log::error(std::string(kLogPrefix) + "not fetching: the engine has no web module");
        // Here the task itself carries the failure and info_ stays as it was, whereas a refused
        // address completes its task and is reported through info_.
        task->finish(TaskOutcome::Faulted);
        return task;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    // Set before the callback is attached, so the callback finds its task however soon it runs.
    pending_ = task;
    request_ = web->send(engine::WebRequest::get(url_).header("Accept", "application/json").timeout(timeout_));
    // Capturing this relies on the service holding the request in request_: dropping it along with
    // the service cancels it.
    request_->setOnComplete([this](engine::WebOperation& answer) {
        // The answer is read first because a waiter looks at Info() as soon as the task is done.
        // Moving the task out leaves pending_ empty, so a later Fetch or the destructor can't turn
        // a completed task into a cancelled one.
        readAnswer(answer);
        std::shared_ptr<ServiceTask<NoResult>> done = std::move(pending_);
        if (done) done->finish(TaskOutcome::Completed);
    });
    return task;
}

void WebRemoteConfigService::readAnswer(const engine::WebOperation& answer) {
    if (answer.result() == engine::WebResult::ProtocolError) {
        engine::log::warning(std::string(kLogPrefix) + "the fetch failed with status " +
                             std::to_string(answer.responseCode()));
        if (answer.responseCode() == 429) {
            fail(FetchFailureReason::Throttled);
            // With a Retry-After of 120, an answer read at 10:00:00 gives an end time of 10:02:00.
            info_.throttledEndTime = utcNow().addSeconds(retryAfterSeconds(answer));
        } else {
            fail(FetchFailureReason::Error);
        }
        return;
    }
    if (!answer.succeeded()) {
        engine::log::warning(std::string(kLogPrefix) + "the fetch failed: " + answer.error());
        fail(FetchFailureReason::Error);
        return;
    }
    const engine::JsonParseResult parsed = engine::tryParseJson(answer.text());
    if (!parsed || !parsed.value->is_object()) {
        engine::log::warning(std::string(kLogPrefix) + "the answer is not a JSON object" +
                             (parsed ? std::string() : " (" + parsed.error + ")"));
        fail(FetchFailureReason::Error);
        return;
    }
    // The values are gathered apart and replace fetched_ as a whole at the end. A key that is
    // skipped or absent from this answer is not carried over from an earlier fetch, so it falls
    // back to its default after the next Activate.
    std::map<std::string, std::string, std::less<>> values;
    for (auto it = parsed.value->begin(); it != parsed.value->end(); ++it) {
        const engine::Json& member = it.value();
        if (member.is_object()) {
            values[it.key()] = engine::compactJson(member);
            continue;
        }
        if (member.is_string()) {
            std::string text = member.get<std::string>();
            // The string is parsed only to test it, and the original text is stored with its
            // spacing. A string holding {"a": 1} is kept, while one holding [1] or hello falls
            // through to the warning.
            const engine::JsonParseResult inner = engine::tryParseJson(text);
            if (inner && inner.value->is_object()) {
                values[it.key()] = std::move(text);
                continue;
            }
        }
        engine::log::warning(std::string(kLogPrefix) + "the fetched \"" + it.key() +
                             "\" is not a JSON object; the key keeps its default");
    }
    fetched_ = std::move(values);
    hasFetched_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    info_.fetchTime = utcNow();
}

// Leaves fetchTime and the value maps alone, so values activated earlier stay in use after a
// failed fetch.
void WebRemoteConfigService::fail(FetchFailureReason reason) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
}

void WebRemoteConfigService::Activate() {
    // Copying keeps fetched_ intact, so a repeated call gives the same values. Before the first
    // successful fetch this does nothing; an answer of {} counts as a success, and activating it
    // empties active_, which puts every key back on its default.
    if (hasFetched_) active_ = fetched_;
}

std::string WebRemoteConfigService::GetValue(std::string_view key) const {
    if (const auto it = active_.find(key); it != active_.end()) return it->second;
    if (const auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

}  // namespace Game
