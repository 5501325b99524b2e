#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "services/config/RemoteConfigService.hpp"

namespace engine {
class WebOperation;
}

namespace Game {

// The remote configuration over the engine's web layer: a fetch is one GET of
// the configured address, answered with a JSON object whose members are the
// keys. A member's value is the key's JSON text, given either as the object
// itself or as a string holding it:
//
//   {"dataNetwork": {"typeMediation": 0, ...}, "ads_config": "{\"banner\":{...}}", "custom_config": {"temp": 1}}
//
// Only texts that are JSON objects are taken; any other member is skipped with
// a warning, so its key keeps its default. An answer that is not a JSON object
// (garbage, a cut-off text), a failed or timed-out request and a status of 400
// or more are failed fetches that change no value; 429 reports the fetch as
// throttled until the time its Retry-After header gives (in seconds).
//
// Every fetch asks the server (no fetch is kept to be reused). The address
// must be https (plain http only to the loopback host, for local servers); any
// other, or none, fails the fetch without a request. The dependencies are
// available when the engine has a web module.
class WebRemoteConfigService final : public RemoteConfigService {
public:
    WebRemoteConfigService(std::string url, double timeoutSeconds);
    ~WebRemoteConfigService() override;

    std::shared_ptr<ServiceTask<DependencyStatus>> CheckAndFixDependencies() override;
    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    std::shared_ptr<ServiceTask<NoResult>> Fetch(double cacheAgeSeconds) override;
    void Activate() override;
    ConfigInfo Info() const override { return info_; }
    std::string GetValue(std::string_view key) const override;

    // Why `url` may not be fetched from, or empty when it may.
    static std::string RefusedAddress(std::string_view url);

private:
    void readAnswer(const engine::WebOperation& answer);
    void fail(FetchFailureReason reason);

    std::string url_;
    double timeout_;
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    bool hasFetched_ = false;
    ConfigInfo info_;
    // The request in flight and the task waiting for it; dropping the request
    // (with this service, or for a newer fetch) cancels it.
    std::shared_ptr<engine::WebOperation> request_;
    std::shared_ptr<ServiceTask<NoResult>> pending_;
};

}  // namespace Game
